#pragma once
// Test helpers shared by every test program: a fresh folder per test, removed
// with everything in it afterwards, and whole-file reads and writes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testsupport {

class ScratchDir {
public:
    ScratchDir() : cwd_(std::filesystem::current_path()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "curvix-test-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort(); // no scratch space: nothing can be tested
        path_ = tmpl;
    }
    // The program under test may have made the folder its working folder (a load from
    // the command line or LS does); a removed working folder fails every later child
    // process that asks for it, so the test's own comes back first.
    ~ScratchDir() {
        std::error_code ec;
        const std::string cwd = std::filesystem::current_path(ec).string();
        if (!ec && cwd.rfind(path_.string(), 0) == 0) std::filesystem::current_path(cwd_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path cwd_;
    std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// In one read: a character at a time, a store of 16 MB took seconds under the sanitizers.
inline std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << f.rdbuf();
    return std::move(bytes).str();
}

} // namespace testsupport
