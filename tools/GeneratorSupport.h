#pragma once
// What the build-time code generators share: writing an output file only when its content
// changed, so that the files that include it stay built.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

inline void WriteIfChanged(const std::filesystem::path& path, const std::string& content)
{
    {
        std::ifstream old(path, std::ios::binary);
        if (old) {
            std::ostringstream buffer;
            buffer << old.rdbuf();
            if (buffer.str() == content)
                return;
        }
    }
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out)
            throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
}
