// A window for the run's tests: it records what the run does to it and presses STOP when told to.
#pragma once

#include "RunDriver.h"
#include "RunRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// As the window keeps them: no rows later than the 20 s its graph spans.
inline constexpr double KeptSeconds = 20;

class RecordingWindow final : public RunWindow {
public:
    InputTexts texts{"8", "60", "1", "1000000"};
    int speed = 10;
    PlottedQuantities quantities = PlottedQuantities::Horizontal;
    std::string separator = ",";
    // Decides at each event pump whether the user presses STOP; may also change the window's settings.
    std::function<bool(RecordingWindow&, const RunState&)> pressStopWhen =
        [](RecordingWindow&, const RunState&) { return true; };

    bool stopFlag = false;
    int preparations = 0;
    int warnings = 0;
    long long warningStep = 0;
    double warningTime = 0;
    std::vector<std::vector<InputNote>> inputNotes;  // one list a run
    std::vector<double> turningMarks;
    std::vector<Refresh> refreshes;
    std::optional<Results> results;
    RunState lastRun;
    RunRecord record{KeptSeconds};

    void run() { RunDriver(*this, stopFlag, record); }

    void prepareForRun() override { ++preparations; }
    InputTexts inputTexts() const override { return texts; }
    int speedSetting() const override { return speed; }
    long pendulumPivotX() const override { return 4400; }
    std::string decimalSeparator() const override { return separator; }
    PlottedQuantities plottedQuantities() const override { return quantities; }
    void showInputNotes(const std::vector<InputNote>& notes) override { inputNotes.push_back(notes); }
    void pumpEvents(const RunState& run) override
    {
        lastRun = run;
        constexpr long long GiveUpSteps = 2'000'000;
        if (pressStopWhen(*this, run) || run.steps >= GiveUpSteps) {
            stopFlag = true;
        }
    }
    void drawTurningMark(double t) override { turningMarks.push_back(t); }
    void refresh(const Refresh& refresh) override { refreshes.push_back(refresh); }
    void showOutOfControlWarning(double t) override
    {
        ++warnings;
        warningStep = lastRun.steps + 1;
        warningTime = t;
    }
    void showResults(const Results& shown) override { results = shown; }
};
