/*
 * Decodes image files into rows of Color32 through stb_image and finds where matching pixels lie
 * along a row.
 */
#include "tests/support/Png.h"

#include <stb/stb_image.h>

namespace testsupport {

Png readPng(const std::string& path) {
    Png p;
    int channels = 0;
    // The 4 forces four channels whatever the file holds, which the cast to Color32 relies on.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return {};
    auto* first = reinterpret_cast<engine::Color32*>(data);
    p.px.assign(first, first + size_t(p.width) * size_t(p.height));
    stbi_image_free(data);
    return p;
}

double rowCentre(const Png& png, int row, const std::function<bool(engine::Color32)>& test) {
    double sum = 0;
    int count = 0;
    for (int x = 0; x < png.width; ++x)
        if (test(png.at(x, row))) {
            sum += x;
            ++count;
        }
    return count ? sum / count : -1;
}

}  // namespace testsupport
