#include "cli/signal_arguments.h"

#include <QFile>
#include <algorithm>

#include "signal/main_state.h"
#include "signal/samples.h"
#include "numbers/either_form.h"
#include "signal/terms_file.h"

namespace SignalArguments {
namespace {

using Result = Expected<Signal, CommandLine::ArgumentError>;

Result refuse(std::string message) { return Result::failure(std::move(message)); }

std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

// A built-in sample as terms and the texts of its boxes.
class SampleCollector : public Sample::SampleTarget {
public:
    void setInputArray(std::int16_t row, std::int16_t term, double value) override
    {
        (void)state_.setInputArray(row, term, value);
    }
    void setInputTerm(std::int16_t count) override { (void)state_.setInputTerm(count); }
    void setNoOfSampleText(const std::string& text) override { noOfSample = text; }
    void setSamplingFrequencyText(const std::string& text) override { samplingFrequency = text; }

    Terms::TermList terms() const { return Terms::termsOf(state_.inputArray, state_.inputTerm); }

    std::string noOfSample;
    std::string samplingFrequency;

private:
    MainState state_;
};

void append(Signal& signal, const Terms::TermList& terms, const std::string& origin)
{
    for (const Terms::Term& term : terms) {
        signal.terms.push_back(term);
        signal.origins.push_back(origin);
    }
}

}  // namespace

Result readSignal(const CommandLine::Arguments& arguments, const NumberText::NumberSettings& settings)
{
    Signal signal;
    if (arguments.sample) {
        const std::string origin = "--sample " + quoted(*arguments.sample);
        bool whole = false;
        const int index = arguments.sample->toInt(&whole);
        SampleCollector collector;
        if (!whole || !Sample::loadSample(static_cast<std::int16_t>(std::clamp(index, -1, 5)), collector)) {
            return refuse(origin + ": there are samples 1 to 4.");
        }
        append(signal, collector.terms(), origin);
        signal.noOfSample = collector.noOfSample;
        signal.noOfSampleOrigin = origin;
        signal.samplingFrequency = collector.samplingFrequency;
        signal.samplingFrequencyOrigin = origin;
    }

    for (const CommandLine::TermSource& source : arguments.termSources) {
        if (source.kind == CommandLine::TermSource::Kind::term) {
            const std::string origin = "--term " + quoted(source.value);
            const auto term = TermsFile::readTerm(source.value.toStdString(), settings);
            if (!term) {
                return refuse(origin + ": " + term.error());
            }
            append(signal, {*term}, origin);
        } else {
            const std::string origin = "--terms-file " + quoted(source.value);
            QFile file(source.value);
            if (!file.open(QIODevice::ReadOnly)) {
                return refuse(origin + ": cannot be read: " + file.errorString().toStdString() + ".");
            }
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                return refuse(origin + ": cannot be read: " + file.errorString().toStdString() + ".");
            }
            const auto either = NumberText::readInEitherForm(settings, [&](const NumberText::NumberSettings& s) {
                return TermsFile::readTermsFile(std::string_view(bytes.constData(), bytes.size()), s);
            });
            if (!either.result) {
                return refuse(origin + ": " + TermsFile::describe(either.result.error()));
            }
            if (either.otherForm) {
                signal.notes.push_back(origin + ": " + NumberText::otherFormNote(either.used) + ".");
            }
            const auto read = TermsFile::withBoxTextsIn(either.result.value(), either.used, settings);
            for (std::size_t i = 0; i < read.terms.size(); ++i) {
                append(signal, {read.terms[i]}, origin);
            }
            if (read.noOfSample) {
                signal.noOfSample = *read.noOfSample;
                signal.noOfSampleOrigin = origin;
            }
            if (read.samplingFrequency) {
                signal.samplingFrequency = *read.samplingFrequency;
                signal.samplingFrequencyOrigin = origin;
            }
        }
        if (signal.terms.size() > static_cast<std::size_t>(kCapacity)) {
            return refuse(signal.origins.back() + ": the signal would have more than 1001 terms.");
        }
    }

    if (arguments.samples) {
        signal.noOfSample = arguments.samples->toStdString();
        signal.noOfSampleOrigin = "--samples " + quoted(*arguments.samples);
    }
    if (arguments.fs) {
        signal.samplingFrequency = arguments.fs->toStdString();
        signal.samplingFrequencyOrigin = "--fs " + quoted(*arguments.fs);
    }
    if (signal.noOfSampleOrigin.empty()) {
        return refuse("--samples is missing: give the number of samples N (0 to 1001).");
    }
    if (signal.samplingFrequencyOrigin.empty()) {
        return refuse("--fs is missing: give the sampling frequency in Hz.");
    }
    return signal;
}

}  // namespace SignalArguments
