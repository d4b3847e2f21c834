#include "window/sample_targets.h"

#include <QLineEdit>

// The loaders write fixed cells of the first three terms and counts of 1 or 3, which the table
// always takes, so its status is not looked at here.

WindowSampleTarget::WindowSampleTarget(MainState& state, QLineEdit* noOfSample, QLineEdit* samplingFrequency)
    : state_(state), noOfSample_(noOfSample), samplingFrequency_(samplingFrequency)
{
}

void WindowSampleTarget::setInputArray(std::int16_t row, std::int16_t term, double value)
{
    (void)state_.setInputArray(row, term, value);
}

void WindowSampleTarget::setInputTerm(std::int16_t count)
{
    (void)state_.setInputTerm(count);
}

void WindowSampleTarget::setNoOfSampleText(const std::string& text)
{
    noOfSample_->setText(QString::fromStdString(text));
}

void WindowSampleTarget::setSamplingFrequencyText(const std::string& text)
{
    samplingFrequency_->setText(QString::fromStdString(text));
}

void SampleDraft::setInputArray(std::int16_t row, std::int16_t term, double value)
{
    (void)state_.setInputArray(row, term, value);
}

void SampleDraft::setInputTerm(std::int16_t count)
{
    (void)state_.setInputTerm(count);
}
