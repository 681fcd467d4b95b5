// Prints, as the graph's menu exports it, the record of a default run (the inputs the window starts with, the
// speed at 10, the horizontal quantities plotted) stopped once it has reached the given time, without any
// window. The Windows check holds the rows the Windows program exports against these, made by the Linux
// build: the motion is plain IEEE arithmetic on both.
// Usage: default_run_csv SECONDS
#include "RecordingWindow.h"
#include "RunRecordCsv.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: default_run_csv SECONDS\n", stderr);
        return 2;
    }
    const double seconds = std::strtod(argv[1], nullptr);
    RecordingWindow window;
    window.pressStopWhen = [seconds](RecordingWindow&, const RunState& run) { return run.t >= seconds; };
    window.run();
    const std::string csv = RunRecordCsv(window.record);
    std::fwrite(csv.data(), 1, csv.size(), stdout);
    return 0;
}
