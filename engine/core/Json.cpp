/*
 * Holds a JSON value in one variant and prints it as indented text. Indexing and push switch the
 * variant to an object or array on demand, so a report can be built from an empty value. Printing
 * walks the tree recursively, with each level appending to the same string, while numbers and
 * strings go through their own formatters. Object members sit in a plain vector, so a lookup is a
 * linear scan that returns the first match.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

// Tries one to nine significant digits until the text reads back as the same float, then stores
// the double nearest that text. One third as a float stops at eight digits, 0.33333334. Nine
// digits are enough for any finite float.
Json::Json(float f) {
    char buf[32];
    for (int p = 1; p <= 9; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, double(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    v_ = std::isfinite(f) ? std::strtod(buf, nullptr) : double(f);
}

Json& Json::operator[](const std::string& key) {
    // Whatever else the value held, a string or an array included, is dropped here.
    if (!isObject()) v_ = Object{};
    auto& o = std::get<Object>(v_);
    for (auto& [k, v] : o)
        if (k == key) return v;
    // The returned reference points into the vector, so adding another new key to the same object
    // can leave it dangling.
    o.emplace_back(key, Json());
    return o.back().second;
}

const Json* Json::find(const std::string& key) const {
    if (auto* o = std::get_if<Object>(&v_))
        for (auto& [k, v] : *o)
            if (k == key) return &v;
    return nullptr;
}

void Json::push(Json value) {
    if (!isArray()) v_ = Array{};
    std::get<Array>(v_).push_back(std::move(value));
}

size_t Json::size() const {
    if (auto* a = std::get_if<Array>(&v_)) return a->size();
    if (auto* o = std::get_if<Object>(&v_)) return o->size();
    return 0;
}

// Gives 0 for anything that is not a number, so isNumber is needed to tell that from a real zero.
// Integers beyond 2^53 may be rounded.
double Json::number() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return double(*i);
    if (auto* u = std::get_if<uint64_t>(&v_)) return double(*u);
    if (auto* d = std::get_if<double>(&v_)) return *d;
    return 0;
}

// Shortest text that reads back to the same double, in plain notation for
// everyday magnitudes.
static std::string formatNumber(double d) {
    char buf[40];
    int digits = 17;
    for (int p = 1; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, d);
        if (std::strtod(buf, nullptr) == d) {
            digits = p;
            break;
        }
    }
    std::snprintf(buf, sizeof buf, "%.*g", digits, d);
    double mag = std::fabs(d);
    // The %g form turns to an exponent for small values and for those with more integer places
    // than digits. 1500000 needs two digits and comes out as 1.5e+06, so it is printed again with
    // no decimals; 0.000025 comes out as 2.5e-05 and needs 2 - 1 + 5 = 6 decimals.
    if (std::strchr(buf, 'e') && mag >= 1e-5 && mag < 1e15) {
        int decimals = std::max(0, digits - 1 - int(std::floor(std::log10(mag))));
        std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
    }
    return buf;
}

// Length of the well-formed UTF-8 sequence at s[i], 0 when it is not one
// (stray continuation, overlong form, surrogate, past U+10FFFF, cut short).
static size_t utf8Length(const std::string& s, size_t i) {
    // Past the end this reads 0, which is no continuation byte, so a sequence cut short fails
    // without separate bounds checks.
    auto byte = [&](size_t k) { return k < s.size() ? (unsigned char)s[k] : 0u; };
    auto cont = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
    unsigned c = byte(i);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned c1 = byte(i + 1);
        // The lead byte alone cannot rule out these cases: E0 followed by less than A0 is
        // overlong, and ED A0 80 would decode to the surrogate U+D800.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F)) return 0;
        return cont(i + 1) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned c1 = byte(i + 1);
        if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) return 0;
        return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

static void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        if (c >= 0x80) {
            size_t n = utf8Length(s, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD
                // Only the bad byte is skipped, so a valid character right after it is still kept.
                ++i;
            } else {
                out.append(s, i, n);
                i += n;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

void Json::write(std::string& out, int indent) const {
    // The caller has already placed the cursor, so the first line gets no padding here. The indent
    // belongs to the closing bracket, and the members stand two spaces deeper.
    std::string pad(size_t(indent + 2), ' ');
    std::string closePad(size_t(indent), ' ');
    if (std::holds_alternative<std::nullptr_t>(v_)) {
        out += "null";
    } else if (auto* b = std::get_if<bool>(&v_)) {
        out += *b ? "true" : "false";
    } else if (auto* i = std::get_if<int64_t>(&v_)) {
        out += std::to_string(*i);
    } else if (auto* u = std::get_if<uint64_t>(&v_)) {
        out += std::to_string(*u);
    } else if (auto* d = std::get_if<double>(&v_)) {
        if (!std::isfinite(*d)) {
            out += "null";  // JSON has no infinities
        } else {
            out += formatNumber(*d);
        }
    } else if (auto* s = std::get_if<std::string>(&v_)) {
        writeString(out, *s);
    } else if (auto* a = std::get_if<Array>(&v_)) {
        if (a->empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (size_t k = 0; k < a->size(); ++k) {
            out += pad;
            (*a)[k].write(out, indent + 2);
            out += k + 1 < a->size() ? ",\n" : "\n";
        }
        out += closePad + "]";
    } else if (auto* o = std::get_if<Object>(&v_)) {
        if (o->empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (size_t k = 0; k < o->size(); ++k) {
            out += pad;
            // Keys need the same escaping as string values.
            writeString(out, (*o)[k].first);
            out += ": ";
            (*o)[k].second.write(out, indent + 2);
            out += k + 1 < o->size() ? ",\n" : "\n";
        }
        out += closePad + "}";
    }
}

std::string Json::dump() const {
    std::string out;
    write(out, 0);
    return out;
}

}  // namespace engine
