// A small JSON value for run reports: keeps object keys in insertion order.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : v_(b) {}
    Json(int i) : v_(int64_t(i)) {}
    Json(int64_t i) : v_(i) {}
    Json(uint64_t i) : v_(i) {}
    Json(double d) : v_(d) {}
    // Kept at float precision: 0.1f reports as 0.1, not 0.10000000149011612.
    Json(float f);
    Json(const char* s) : v_(std::string(s)) {}
    Json(std::string s) : v_(std::move(s)) {}
    Json(Array a) : v_(std::move(a)) {}
    Json(Object o) : v_(std::move(o)) {}

    static Json object() { return Json(Object{}); }
    static Json array() { return Json(Array{}); }

    // Object member, added (as null) when missing; turns a null into an object.
    Json& operator[](const std::string& key);
    const Json* find(const std::string& key) const;
    // Appends to an array; turns a null into an array.
    void push(Json value);
    size_t size() const;

    bool isObject() const { return std::holds_alternative<Object>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }
    bool isNumber() const {
        return std::holds_alternative<int64_t>(v_) || std::holds_alternative<uint64_t>(v_) ||
               std::holds_alternative<double>(v_);
    }
    double number() const;
    const std::string* string() const { return std::get_if<std::string>(&v_); }

    // Text with two-space indentation; numbers print so they read back exactly.
    // Always valid JSON: non-finite numbers print as null and bytes that are
    // not UTF-8 as U+FFFD.
    std::string dump() const;

private:
    void write(std::string& out, int indent) const;

    std::variant<std::nullptr_t, bool, int64_t, uint64_t, double, std::string, Array, Object> v_;
};

}  // namespace engine
