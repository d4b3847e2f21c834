#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "plot/caption_layout.h"
#include "plot/plot_overlays.h"

// A line of the bar plot: a bar as drawResponse drew it or as a view shows it.
struct PlotLine {
    float x1, y1, x2, y2;  // twips from the inner top left corner
    int penWidth;          // device pixels
};

// What the plot shows on top of, or in place of, the bars that were drawn on it: a plain value
// that the surface keeps and PlotPainting draws. Twips from the inner top left corner, placed on
// the surface through its PlotMapping when painted.
struct PlotScene {
    // A vertical dashed mark at fs/2, fs and their repeats, with its caption.
    struct Mark {
        double x;
        QString caption;
    };
    // A grey level line across the plot with its caption ("-20 dB", "90°", "rounding").
    struct Guide {
        double y;
        QString caption;
        bool captionFirst = false;  // laid out before the others' (caption_layout.h)
    };
    // A window function's spectrum on the plot's scale: a short level mark at each bar that has a
    // level, joined into an outline where the levels run smoothly.
    struct WindowFunctionLevels {
        std::vector<std::optional<PlotOverlays::Point>> atBars;  // none where there is no mark
        double halfWidth = 0.0;                                  // of a mark, each way
        bool joined = false;
    };
    // What the legend names, with the swatch it shows beside each text.
    struct LegendEntry {
        CaptionLayout::Swatch swatch;
        QString text;
    };
    // What a spectrum view shows of a Frequency Domain plot.
    struct SpectrumView {
        std::optional<std::vector<PlotLine>> bars;  // in place of the drawn ones
        std::vector<Guide> guides;
        WindowFunctionLevels windowFunction;
        std::vector<LegendEntry> legend;  // none without a window function
        // The horizontal axis's caption in place of the "0" ("-120 dB" in the decibel view).
        std::optional<QString> axisCaption;
    };

    // A mark of a scale with its caption ("0.25 Hz", "-40 dB"): along the horizontal axis at a
    // screen place (twips from the inner left edge, as PlotZoom::toScreen gives them), along the
    // vertical axis at twips from the inner top.
    struct Tick {
        double at;
        QString caption;
    };
    struct Scales {
        std::vector<Tick> horizontal;
        std::vector<Tick> vertical;
        double axis = 0.0;        // the horizontal axis, twips from the inner top
        double frameLeft = 0.0;   // the stretch the bars stand on (PlotZoom::Frame), screen places
        double frameRight = 0.0;
        // Nothing of the plot goes below the horizontal axis (a spectrum's magnitudes and levels):
        // the captions stand right under it, else along the bottom edge.
        bool captionsBelowAxis = false;
    };
    // The continuous spectrum beneath a Frequency Domain plot's bars, and the windowed signal's
    // beside it, at screen places (as the ticks).
    struct ContinuousSpectrum {
        std::vector<PlotOverlays::Polyline> plain;
        std::vector<PlotOverlays::Polyline> windowed;
    };

    SpectrumView view;
    std::vector<Mark> marks;
    std::vector<PlotOverlays::Polyline> analogue;
    std::vector<PlotLine> highlights;  // the bars read out
    ContinuousSpectrum continuous;
    Scales scales;
    QString range;  // what a zoomed plot shows, "0.20 – 0.55 Hz"; empty at the whole plot
};
