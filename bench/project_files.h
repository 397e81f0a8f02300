// Synthetic project files for the benchmarks: written once per size into a
// private temporary folder and removed when the program ends.
#pragma once

#include "support/synthetic_project.h"
#include "support/temp_dir.h"

#include <map>
#include <stdexcept>
#include <string>

namespace velmora::bench {

class ProjectFiles {
public:
    static ProjectFiles& Instance() {
        static ProjectFiles files;
        return files;
    }

    // Path of the project file of n classes, generated on first use.
    const std::string& PathFor(int n) {
        auto it = paths_.find(n);
        if (it != paths_.end()) return it->second;
        const std::string path = (dir_ / ("synthetic-" + std::to_string(n) + ".xml")).string();
        if (!velmora::testing::SyntheticProject(n).WriteTo(path))
            throw std::runtime_error("cannot write " + path);
        return paths_.emplace(n, path).first->second;
    }

    ProjectFiles(const ProjectFiles&) = delete;
    ProjectFiles& operator=(const ProjectFiles&) = delete;

private:
    ProjectFiles() : dir_("velmora-bench") {}
    ~ProjectFiles() = default;

    velmora::testing::TempDir dir_;
    std::map<int, std::string> paths_;
};

}  // namespace velmora::bench
