// kickduel: the desktop shell. Parses the command line and runs the chosen mode.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/ProgressCommands.h"
#include "app/WindowApp.h"

// The first matching mode wins, in the order tested: help beats version, both beat the progress
// commands, and the window is what remains when nothing else is set. The chosen mode's return
// value becomes the process exit code.
int main(int argc, char** argv) {
    using namespace kd::app;
    const ParseResult parsed = parseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return kUsageExit;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }
    if (o.progress) return printProgress(o);
    if (o.resetProgress) return resetProgress(o);
    if (o.headless) return runHeadless(o);
    return runWindow(o);
}
