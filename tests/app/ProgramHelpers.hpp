// Runs the program in-process, as `velmora ARGS...` would run, with scripts written to a private
// folder that goes away with the fixture.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "App.hpp"
#include "Paths.hpp"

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

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace apptest
