/*
 * CScratchDir makes a unique temporary folder with mkdtemp. It points two environment variables at
 * subfolders of it while it lives. StartChild and WaitChild run a body in a forked process and
 * turn how it ended into an int.
 */
#include "TestSupport.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

CScratchDir::CScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "curvix-svc-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    registry_.emplace("CURVIX_REGISTRY_DIR", (path_ / "registry").string());
    locks_.emplace("CURVIX_LOCK_DIR", (path_ / "locks").string());
}

CScratchDir::~CScratchDir() {
    // The environment is restored before the folder is removed. Removal errors are ignored.
    registry_.reset();
    locks_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

pid_t StartChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int code = 99;
        try {
            // Any exception becomes exit code 98. _exit skips static destructors and atexit
            // handlers, so the child runs none of the parent's cleanup. Only the low 8 bits reach
            // the parent, so returning 256 yields 0.
            code = body();
        } catch (...) {
            code = 98;
        }
        ::_exit(code);
    }
    return pid;
}

int WaitChild(pid_t pid) {
    int status = 0;
    // Retried when a signal interrupts the wait. Any other failure gives -1.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // For example, SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}
