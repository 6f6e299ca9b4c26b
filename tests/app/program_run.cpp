/*
 * Runs a child process with fork and execve, feeds its input, gathers its two outputs and turns
 * its wait status into one exit number. All strings and pointer arrays are built in the parent
 * before the fork, and the child only reads its copy of them. A single poll loop serves the three
 * pipes and lasts as long as either output is open; the child is reaped after that.
 */
#include "tests/app/program_run.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace bw::test {
namespace {

// Has no destructor, so the ends stay open until RunProgram closes them one by one.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        std::array<int, 2> ends{};
        // Close-on-exec drops the original ends at execve, while the copies dup2 makes stay open.
        // Without it the program would hold the write end of its own input and never see end of
        // file.
        if (pipe2(ends.data(), O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        read = ends[0];
        write = ends[1];
    }
};

// The environment the program sees, built before the fork: the child may only call async-signal-safe
// functions.
std::vector<std::string> EnvironmentOf(const ProgramCall& call) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // Cut at the first '=', so "OPTS=a=b" has the name "OPTS".
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const auto& [changed, value] : call.environment) {
            replaced = replaced || changed == name;
        }
        if (!replaced) {
            variables.push_back(variable);
        }
    }
    for (const auto& [name, value] : call.environment) {
        if (value) {
            variables.push_back(name + "=" + *value);
        }
    }
    return variables;
}

// The pointers lead into the strings' own buffers, so `texts` must outlive the result and stay
// unchanged. The closing null is how execve finds the end.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProgramOutput RunProgram(const ProgramCall& call) {
    std::vector<std::string> args = call.args;
    std::vector<std::string> variables = EnvironmentOf(call);
    const std::vector<char*> argv = Pointers(args);
    const std::vector<char*> envp = Pointers(variables);
    const std::string folder = call.folder.string();
    Pipe input;
    Pipe output;
    Pipe errors;

    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        dup2(input.read, STDIN_FILENO);
        dup2(output.write, STDOUT_FILENO);
        dup2(errors.write, STDERR_FILENO);
        if (!folder.empty() && chdir(folder.c_str()) != 0) {
            // _exit leaves out the exit handlers and the stdio buffers copied from the parent,
            // which would otherwise be flushed twice.
            _exit(126);
        }
        // execve searches no PATH, and a relative program path is resolved after the chdir, so
        // from the new folder.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The parent must give up the child's ends: a read reports end of file only once no write end
    // is left, and the loop below waits for that.
    close(input.read);
    close(output.write);
    close(errors.write);

    // The input is written as the program reads it and both outputs are drained meanwhile, so neither
    // side waits on a full pipe.
    std::signal(SIGPIPE, SIG_IGN);
    ProgramOutput result;
    std::size_t written = 0;
    int toChild = input.write;
    // With nothing to send, the program gets end of file at once; poll skips an entry whose
    // descriptor is -1.
    if (call.input.empty()) {
        close(toChild);
        toChild = -1;
    }
    std::array<pollfd, 3> watched{pollfd{output.read, POLLIN, 0}, pollfd{errors.read, POLLIN, 0},
                                  pollfd{toChild, POLLOUT, 0}};
    while (watched[0].fd >= 0 || watched[1].fd >= 0) {
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            break;
        }
        for (int stream = 0; stream < 2; ++stream) {
            pollfd& watch = watched[static_cast<std::size_t>(stream)];
            // A closed pipe may report POLLHUP alone, and the read that returns 0 is what retires
            // the stream. Of 5000 waiting bytes, one pass takes 4096 and the next 904.
            if (watch.fd >= 0 && (watch.revents & (POLLIN | POLLHUP)) != 0) {
                std::array<char, 4096> buffer{};
                const ssize_t count = read(watch.fd, buffer.data(), buffer.size());
                if (count <= 0) {
                    close(watch.fd);
                    watch.fd = -1;
                } else {
                    (stream == 0 ? result.out : result.err)
                        .append(buffer.data(), static_cast<std::size_t>(count));
                }
            }
        }
        pollfd& feed = watched[2];
        if (feed.fd >= 0 && (feed.revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t count = write(feed.fd, call.input.data() + written, call.input.size() - written);
            written += count > 0 ? static_cast<std::size_t>(count) : 0;
            // As SIGPIPE is ignored, a program that closed its input shows up here as a failed
            // write, and the rest of the text is dropped.
            if (count < 0 || written == call.input.size()) {
                close(feed.fd);
                feed.fd = -1;
            }
        }
    }
    // The program may end both outputs with input still unsent. Closing before waitpid lets one
    // that is still reading reach end of file and exit.
    if (watched[2].fd >= 0) {
        close(watched[2].fd);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit with 3 gives 3; a death by signal 11 gives 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace bw::test
