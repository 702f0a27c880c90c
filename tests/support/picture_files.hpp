#pragma once
// Picture files for tests, drawn on the spot: a bitmap, and an icon file
// holding one image per size, each filled with its own colour so a test can
// tell which size is shown.
#include <filesystem>
#include <vector>

#include <QColor>

namespace testsupport {

struct IconImage {
    int size = 32;
    QColor color;
};

// Writes a Windows icon file (.ico) with the images in the order given.
void writeIconFile(const std::filesystem::path& file, const std::vector<IconImage>& images);
// Writes a bitmap (.bmp) of the given size and colour.
void writeBitmapFile(const std::filesystem::path& file, int width, int height, QColor color);

}  // namespace testsupport
