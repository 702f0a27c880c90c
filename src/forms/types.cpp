/*
 * Reads the "&" access-key markup of captions, where "&&" stands for a literal ampersand.
 */
#include "forms/types.hpp"

namespace forms {

char accessKey(const std::string& caption) {
    // Stops one character short of the end, so a trailing "&" marks nothing. "Fish && &Chips"
    // gives 'C'.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1];
    }
    return 0;
}

std::string plainCaption(const std::string& caption) {
    std::string out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        // A single "&" is dropped and "&&" becomes "&": "Save && E&xit" gives "Save & Exit".
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

}  // namespace forms
