#include "app/services/SpawnLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

extern char** environ;

namespace kd::app {

SpawnLinkOpener::~SpawnLinkOpener() {
    reap(false);
}

void SpawnLinkOpener::reap(bool wait) {
    std::erase_if(children_, [wait](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, wait ? 0 : WNOHANG) != 0;
    });
}

bool SpawnLinkOpener::open(const std::string& address) {
    reap(false);
    // Still refused here: the opener only ever sees an address that passed the check.
    const LinkCheck check = checkLink(address, "");
    const bool web = check.address.has_value();
    std::string arg = web ? *check.address : address;
    if (!web) {
        // A store address: checked by the caller against its own scheme; take nothing with a
        // control character, a space or a leading dash (which an opener would read as an option).
        for (char c : arg)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
                return log::info("Link not opened: bad address"), false;
        if (arg.empty() || arg.front() == '-') return log::info("Link not opened: bad address"), false;
        arg = defusedAddress(arg);
    }
    char* argv[] = {program_.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::info("Link not opened: cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

}  // namespace kd::app
