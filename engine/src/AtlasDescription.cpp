/*
 * Reads an atlas description line by line: the first line with content must be the header, and
 * later ones go to frames or, if they do not read, to badLines.
 */
#include "AtlasDescription.h"

#include <algorithm>
#include <sstream>

namespace kite {

namespace {
bool isBlankOrComment(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}
} // namespace

bool AtlasDescription::parse(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!isBlankOrComment(line)) {
            break;
        }
    }
    std::istringstream head(line);
    std::string word;
    int version = 0;
    if (!(head >> word >> version >> picture >> width >> height) || word != "atlas" || version != 1) {
        error = std::to_string(std::max(lineNo, 1)) + ": expected \"atlas 1 <picture> <width> <height>\"";
        return false;
    }
    while (std::getline(lines, line)) {
        ++lineNo;
        if (isBlankOrComment(line)) {
            continue;
        }
        std::istringstream in(line);
        Frame frame;
        std::string extra;
        frame.line = lineNo;
        // Reading one more word must fail, so extra text after the height makes the line bad.
        // Whether the frame lies inside the picture is not checked here; that takes a call to
        // fits.
        if (!(in >> word >> frame.name >> frame.x >> frame.y >> frame.w >> frame.h) || word != "frame" ||
            (in >> extra)) {
            badLines.emplace_back(lineNo, line);
            continue;
        }
        frames.push_back(frame);
    }
    return true;
}

bool AtlasDescription::fits(const Frame& f, int width, int height) {
    return f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && static_cast<long long>(f.x) + f.w <= width &&
           static_cast<long long>(f.y) + f.h <= height;
}

} // namespace kite
