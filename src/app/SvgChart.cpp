/*
 * Builds a chart as one SVG string, with panels stacked from top to bottom over shared columns.
 * DrawSvgChart writes the page and its heading, then calls DrawPanel for each panel with a running
 * top edge. DrawPanel sets up a Frame, which maps column indexes and values to page coordinates,
 * and sends all data through it, so shading, grid, guides and curves line up. SVG paints in
 * document order, so the order in which pieces are appended decides what covers what.
 */
#include "app/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kWidth = 960.0;
constexpr double kLeft = 64.0;
constexpr double kRight = 24.0;
constexpr double kHeader = 64.0;  // chart title and note
constexpr double kPanelHeight = 250.0;
constexpr double kPanelTitle = 28.0;  // above each panel's plot area
constexpr double kPanelGap = 40.0;    // below each panel: its column labels
constexpr double kFooter = 24.0;

// Works in a single pass over the input, so the ampersands it inserts are not escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// One decimal is a tenth of a pixel, fine enough for coordinates and short in the file.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Whole numbers lose their decimal: with a scale of 100, 0.25 reads 25 and 0.125 reads 12.5. The
// tolerance lets a product such as 7.000000000000001 still count as whole.
std::string Label(double value, const SvgPanel& panel) {
    char text[32];
    const double shown = value * panel.labelScale;
    std::snprintf(text, sizeof text, std::fabs(shown - std::round(shown)) < 1e-9 ? "%.0f" : "%.1f",
                  shown);
    return text + panel.labelSuffix;
}

// y is the text's baseline. The text is escaped here, but extra goes into the tag as it is and
// must begin with its own space.
std::string Text(double x, double y, const std::string& text, const char* anchor = "start",
                 const char* extra = "") {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\"" +
           extra + ">" + Escaped(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* style) {
    return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
           "\" y2=\"" + Number(y2) + "\" " + style + "/>\n";
}

// Where things go in one panel.
struct Frame {
    double top = 0.0;  // of the plot area
    double columnWidth = 0.0;
    const SvgPanel* panel = nullptr;

    // The centre of the column, not its left edge. Ten columns share 872 units, so each is 87.2
    // wide and the first centre lies at 107.6.
    double X(std::size_t column) const {
        return kLeft + (static_cast<double>(column) + 0.5) * columnWidth;
    }
    // SVG's y grows downwards, so low lands on the bottom edge and high on the top. Values outside
    // the range stick to the nearer edge, and a panel without a positive span puts everything at
    // the bottom. For a range of 0 to 1, the value 0.25 lies 187.5 below top.
    double Y(double value) const {
        const double span = panel->high - panel->low;
        const double t = span > 0.0 ? (value - panel->low) / span : 0.0;
        return top + kPanelHeight * (1.0 - std::clamp(t, 0.0, 1.0));
    }
};

// Stops at the shorter of the columns and the values, so a curve may end early and surplus values
// are not drawn.
std::string Points(const Frame& frame, const std::vector<double>& values, std::size_t columns) {
    std::string points;
    for (std::size_t i = 0; i < columns && i < values.size(); ++i) {
        points += Number(frame.X(i)) + "," + Number(frame.Y(values[i])) + " ";
    }
    return points;
}

std::string DrawPanel(const SvgChart& chart, const SvgPanel& panel, double top) {
    const std::size_t columns = chart.columns.size();
    Frame frame;
    frame.top = top + kPanelTitle;
    // At least one column is assumed, so an empty chart does not divide by zero.
    frame.columnWidth =
        (kWidth - kLeft - kRight) / static_cast<double>(std::max<std::size_t>(1, columns));
    frame.panel = &panel;
    const double bottom = frame.top + kPanelHeight;
    std::string svg = Text(kLeft, top + 18.0, panel.title, "start", " font-weight=\"bold\"");

    for (std::size_t i = 0; i < columns; ++i) {
        // Marks are matched against the column's number, not its index. The shading is appended
        // first so that it lies behind the grid and curves.
        if (std::find(chart.marked.begin(), chart.marked.end(), chart.columns[i]) !=
            chart.marked.end()) {
            svg += "<rect x=\"" + Number(frame.X(i) - frame.columnWidth * 0.5) + "\" y=\"" +
                   Number(frame.top) + "\" width=\"" + Number(frame.columnWidth) + "\" height=\"" +
                   Number(kPanelHeight) + "\" fill=\"#eeeeee\"/>\n";
        }
    }
    if (panel.gridStep > 0.0) {
        // The small addition keeps the last line when division falls just short: 0.6 / 0.2 comes
        // out slightly under 3 and would otherwise lose the line at the top.
        const int steps =
            static_cast<int>(std::floor((panel.high - panel.low) / panel.gridStep + 1e-9));
        for (int s = 0; s <= steps; ++s) {
            // Multiplied afresh for each line rather than summed, so rounding errors do not build
            // up.
            const double value = panel.low + panel.gridStep * s;
            const double y = frame.Y(value);
            svg += Line(kLeft, y, kWidth - kRight, y, "stroke=\"#cccccc\" stroke-width=\"1\"");
            svg += Text(kLeft - 6.0, y + 4.0, Label(value, panel), "end");
        }
    }
    for (const SvgGuide& guide : panel.guides) {
        const double y = frame.Y(guide.value);
        svg += Line(kLeft, y, kWidth - kRight, y,
                    "stroke=\"#d62728\" stroke-width=\"1\" stroke-dasharray=\"6,4\"");
        svg += Text(kWidth - kRight - 4.0, y - 4.0, guide.label, "end", " fill=\"#d62728\"");
    }
    for (const SvgCurve& curve : panel.curves) {
        // The band needs both edges. Its outline runs left to right along the high edge and back
        // right to left along the low one; two passes in the same direction would make the polygon
        // cross itself.
        if (!curve.low.empty() && !curve.high.empty()) {
            std::string band = Points(frame, curve.high, columns);
            // The index is unsigned, so it counts from the size down to 1 and i - 1 is used: three
            // columns visit 2, 1, 0.
            for (std::size_t i = std::min({columns, curve.low.size(), curve.high.size()}); i > 0;
                 --i) {
                band += Number(frame.X(i - 1)) + "," + Number(frame.Y(curve.low[i - 1])) + " ";
            }
            svg += "<polygon points=\"" + band + "\" fill=\"" + curve.colour +
                   "\" fill-opacity=\"0.18\" stroke=\"none\"/>\n";
        }
        svg += "<polyline points=\"" + Points(frame, curve.values, columns) +
               "\" fill=\"none\" stroke=\"" + curve.colour + "\" stroke-width=\"2\"/>\n";
        // The dots also keep a curve with a single value visible, since a polyline of one point
        // draws no line.
        for (std::size_t i = 0; i < columns && i < curve.values.size(); ++i) {
            svg += "<circle cx=\"" + Number(frame.X(i)) + "\" cy=\"" +
                   Number(frame.Y(curve.values[i])) + "\" r=\"2.5\" fill=\"" + curve.colour +
                   "\"/>\n";
        }
    }
    // The legend, right-aligned on the title's line.
    double x = kWidth - kRight;
    // Entries are placed from the right edge leftwards, so walking the curves backwards leaves
    // them reading in their own order.
    for (auto it = panel.curves.rbegin(); it != panel.curves.rend(); ++it) {
        // The text's width is estimated at 7 units a character, plus 28 for the swatch and
        // spacing; a six-letter name takes 70.
        const double width = 7.0 * static_cast<double>(it->name.size()) + 28.0;
        x -= width;
        svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(top + 8.0) +
               "\" width=\"14\" height=\"10\" fill=\"" + it->colour + "\"/>\n";
        svg += Text(x + 18.0, top + 18.0, it->name);
    }
    // The axes come after the curves and so stay visible where a curve runs along the edge.
    svg += Line(kLeft, bottom, kWidth - kRight, bottom, "stroke=\"#333333\" stroke-width=\"1\"");
    svg += Line(kLeft, frame.top, kLeft, bottom, "stroke=\"#333333\" stroke-width=\"1\"");
    for (std::size_t i = 0; i < columns; ++i) {
        const int number = chart.columns[i];
        // Labels go to the first column and to multiples of five: columns numbered 1 to 12 show 1,
        // 5 and 10.
        if (i == 0 || number % 5 == 0) {
            svg += Line(frame.X(i), bottom, frame.X(i), bottom + 4.0,
                        "stroke=\"#333333\" stroke-width=\"1\"");
            svg += Text(frame.X(i), bottom + 16.0, std::to_string(number), "middle");
        }
    }
    svg += Text(kWidth - kRight, bottom + 32.0, chart.columnName, "end", " fill=\"#555555\"");
    return svg;
}

}  // namespace

std::string DrawSvgChart(const SvgChart& chart) {
    // Must add up the same panel parts as the step of top in the loop below, or the last panel
    // would be cut off or leave a gap. One panel gives 64 + 318 + 24 = 406.
    const double height =
        kHeader +
        static_cast<double>(chart.panels.size()) * (kPanelTitle + kPanelHeight + kPanelGap) +
        kFooter;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth) +
                      "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(kWidth) + " " +
                      Number(height) +
                      "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += Text(kLeft, 28.0, chart.title, "start", " font-size=\"18\" font-weight=\"bold\"");
    svg += Text(kLeft, 48.0, chart.note, "start", " fill=\"#555555\"");
    double top = kHeader;
    for (const SvgPanel& panel : chart.panels) {
        svg += DrawPanel(chart, panel, top);
        top += kPanelTitle + kPanelHeight + kPanelGap;
    }
    svg += "</svg>\n";
    return svg;
}
