#pragma once

#include <string>

#include "signal/main_state.h"
#include "signal/samples.h"

class QLineEdit;

// Where a built-in example is written: the window's term table and its boxes for N and fs.
class WindowSampleTarget : public Sample::SampleTarget {
public:
    WindowSampleTarget(MainState& state, QLineEdit* noOfSample, QLineEdit* samplingFrequency);

    void setInputArray(std::int16_t row, std::int16_t term, double value) override;
    void setInputTerm(std::int16_t count) override;
    void setNoOfSampleText(const std::string& text) override;
    void setSamplingFrequencyText(const std::string& text) override;

private:
    MainState& state_;
    QLineEdit* noOfSample_;
    QLineEdit* samplingFrequency_;
};

// An example written into a spare term table, with its N and fs texts kept aside, so that its run
// can be checked before the window changes.
class SampleDraft : public Sample::SampleTarget {
public:
    explicit SampleDraft(MainState& state) : state_(state) {}

    void setInputArray(std::int16_t row, std::int16_t term, double value) override;
    void setInputTerm(std::int16_t count) override;
    void setNoOfSampleText(const std::string& text) override { noOfSampleText = text; }
    void setSamplingFrequencyText(const std::string& text) override { samplingFrequencyText = text; }

    std::string noOfSampleText;
    std::string samplingFrequencyText;

private:
    MainState& state_;
};
