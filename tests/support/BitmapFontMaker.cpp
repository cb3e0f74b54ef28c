/*
 * Renders each letter alone in an autosized text field, in the registry's pixel font at size 16,
 * and keeps the part inside the 2-pixel gutter as the letter's cell. The cells are laid out in
 * rows and copied into two bitmaps of equal size: a strip on an opaque background, where each cell
 * is a transparent box, and a transparent page. Each letter's XML entry gives a box trimmed to its
 * ink, offsets back to the cell's corner, and the full cell width as its advance.
 */
#include "support/BitmapFontMaker.h"

#include <algorithm>
#include <vector>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace testsupport {

namespace {

constexpr uint32_t kBackground = 0xFFFF00FF;
constexpr int kGutter = 2;  // a text field's inset around its text

struct Cell {
    std::shared_ptr<platform::BitmapData> picture;  // the letter's advance x line height
    int x = 0, y = 0;                               // place in the strip
};

// Replaces the characters that would end or break a double-quoted XML attribute.
std::string escape(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '"': return "&quot;";
        default: return std::string(1, c);
    }
}

} // namespace

std::string asciiLetters() {
    std::string s;
    // Runs from space through '~': the 95 printable ASCII codes.
    for (char c = ' '; c <= '~'; ++c) s += c;
    return s;
}

MadeBitmapFont makeBitmapFont(const std::string& letters, const std::string& face, uint32_t ink, int perRow) {
    const std::string fontName = platform::FontRegistry::getFont("font_pixel").fontName;
    std::vector<Cell> cells;
    int cellHeight = 0;
    for (char letter : letters) {
        platform::TextField field;
        field.setDefaultTextFormat(platform::TextFormat(fontName, 16, ink & 0xFFFFFF));
        field.setAutoSize(platform::TextFieldAutoSize::LEFT);
        field.setText(std::string(1, letter));
        const int w = static_cast<int>(field.textWidth());
        const int h = static_cast<int>(field.textHeight());
        platform::BitmapData full(static_cast<int>(field.width()), static_cast<int>(field.height()), true, 0);
        full.draw(field);
        Cell cell;
        // A letter with no measured size still gets a 1 × 1 picture, so its XML advance is 1.
        cell.picture = std::make_shared<platform::BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
        // The field's bitmap includes the gutter, so the text starts at (2, 2).
        cell.picture->copyPixels(full, platform::Rectangle(kGutter, kGutter, w, h), platform::Point(0, 0));
        cellHeight = std::max(cellHeight, h);
        cells.push_back(cell);
    }

    // Boxes left to right in rows, one background pixel around every box.
    int width = 1, height = 1, rowWidth = 1;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Every perRow cells, a new row starts at x 1, cellHeight + 1 lower. For example, 95
        // letters 8 wide at 16 per row give rows 1 + 16 × 9 = 145 wide, and 6 rows 1 + 6 ×
        // (cellHeight + 1) high.
        if (i % perRow == 0) {
            rowWidth = 1;
            if (i > 0) height += cellHeight + 1;
        }
        cells[i].x = rowWidth;
        cells[i].y = height;
        rowWidth += cells[i].picture->width() + 1;
        width = std::max(width, rowWidth);
    }
    height += cellHeight + 1;

    MadeBitmapFont out;
    out.letters = letters;
    out.cellHeight = cellHeight;
    out.strip = std::make_shared<platform::BitmapData>(width, height, true, kBackground);
    out.page = std::make_shared<platform::BitmapData>(width, height, true, 0);
    std::string chars;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const int cw = c.picture->width();
        // The cut-out is cellHeight tall whatever the picture's height, so each box spans the full
        // row height.
        out.strip->fillRect(platform::Rectangle(c.x, c.y, cw, cellHeight), 0);
        out.strip->copyPixels(*c.picture, c.picture->rect(), platform::Point(c.x, c.y));
        out.page->copyPixels(*c.picture, c.picture->rect(), platform::Point(c.x, c.y));
        // The XML box holds only the ink; its offsets put it back in place.
        int minX = cw, minY = cellHeight, maxX = -1, maxY = -1;
        for (int y = 0; y < c.picture->height(); ++y)
            for (int x = 0; x < cw; ++x)
                if (c.picture->getPixel32(x, y) >> 24) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        // A cell with no ink gets a box of width and height 0 at its corner, since −1 − 0 + 1 = 0.
        if (maxX < 0) minX = minY = 0, maxX = maxY = -1;
        // The cast to unsigned char gives letters above 127 ids 128 to 255 rather than negative
        // ones.
        const unsigned char code = static_cast<unsigned char>(letters[i]);
        chars += "    <char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string(c.x + minX) + "\" y=\"" +
                 std::to_string(c.y + minY) + "\" width=\"" + std::to_string(maxX - minX + 1) + "\" height=\"" +
                 std::to_string(maxY - minY + 1) + "\" xoffset=\"" + std::to_string(minX) + "\" yoffset=\"" +
                 std::to_string(minY) + "\" xadvance=\"" + std::to_string(cw) +
                 "\" page=\"0\" chnl=\"15\" letter=\"" + escape(letters[i]) + "\"/>\n";
    }
    out.xml = "<?xml version=\"1.0\"?>\n<font>\n  <info face=\"" + face + "\" size=\"16\"/>\n  <common lineHeight=\"" +
              std::to_string(cellHeight) + "\" scaleW=\"" + std::to_string(width) + "\" scaleH=\"" +
              std::to_string(height) + "\" pages=\"1\"/>\n  <pages>\n    <page id=\"0\" file=\"page.png\"/>\n  </pages>\n" +
              "  <chars count=\"" + std::to_string(cells.size()) + "\">\n" + chars + "  </chars>\n</font>\n";
    return out;
}

} // namespace testsupport
