#pragma once
// Opens addresses with the desktop's opener program, started directly (posix_spawnp) with the
// address as its one argument: no shell ever reads the address.
#include <sys/types.h>
#include <string>
#include <vector>

#include "engine/services/Links.h"

namespace kd::app {

class SpawnLinkOpener final : public LinkOpener {
public:
    explicit SpawnLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SpawnLinkOpener() override;
    bool open(const std::string& address) override;

private:
    void reap(bool wait);
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace kd::app
