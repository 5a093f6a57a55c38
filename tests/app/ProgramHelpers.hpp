// Runs the program in-process, as `velmora ARGS...` would run, with scripts written to a private
// folder that goes away with the fixture.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>

#include "App.hpp"
#include "Paths.hpp"
#include "vel/Image.hpp"

namespace apptest {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline Outcome velmora(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome r;
    r.status = app::runProgram(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

class Workspace {
public:
    const std::string& dir() const { return dir_.path(); }
    std::string path(const std::string& name) const { return dir_.path() + "/" + name; }

    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // Runs a script (headless, fresh store unless `extra` names a data folder).
    Outcome script(const std::string& text, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--script", write("play.txt", text)};
        args.insert(args.end(), extra.begin(), extra.end());
        return velmora(args);
    }

private:
    app::TempDir dir_;
};

struct Png {
    bool valid = false;
    int width = 0, height = 0;
    std::size_t bytes = 0;
    std::size_t colours = 0;  // distinct colours, counted up to 64
};

inline Png readPng(const std::string& path) {
    Png png;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
    png.bytes = data.size();
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data.size() < 33 || !std::equal(signature, signature + 8, data.begin())) return png;
    const auto be32 = [&](std::size_t at) {
        return int(data[at]) << 24 | int(data[at + 1]) << 16 | int(data[at + 2]) << 8 |
               int(data[at + 3]);
    };
    png.width = be32(16);
    png.height = be32(20);
    vel::Image* image = vel::Image::create();  // autoreleased
    if (image->initWithImageData(data.data(), data.size())) {
        png.valid = true;
        std::set<std::uint32_t> seen;
        const std::uint8_t* p = image->getData();
        for (std::size_t i = 0; i + 3 < image->getDataLen() && seen.size() < 64; i += 4 * 97) {
            seen.insert(std::uint32_t(p[i]) << 24 | p[i + 1] << 16 | p[i + 2] << 8 | p[i + 3]);
        }
        png.colours = seen.size();
    }
    return png;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Whether text is printable ASCII in lines: no byte a terminal could take for a control.
inline bool isPlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= 0x20 && b < 0x7F) || b == '\n';
    });
}

}  // namespace apptest
