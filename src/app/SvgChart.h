// SvgChart: a chart of a few curves over numbered columns, as a self-contained SVG text.
//
// A chart is panels stacked top to bottom that share one row of columns (the levels, say). Each
// panel has its own value axis with a grid, optional dashed guide lines (targets) and curves; a
// curve may carry a shaded band (an interval) around it. Marked columns are shaded in every panel,
// so that a pattern across the columns (every fifth level) reads at a glance. Only what a browser
// and an image viewer draw the same: lines, rectangles, polygons and plain text; no scripts, no
// fonts of its own, no external references. The same chart always gives the same text.
#pragma once

#include <string>
#include <vector>

struct SvgCurve {
    std::string name;            // in the panel's legend
    std::string colour;          // an SVG colour, "#1f77b4"
    std::vector<double> values;  // one per column
    // A band from low to high around the curve, one pair per column; none when empty.
    std::vector<double> low;
    std::vector<double> high;
};

struct SvgGuide {
    double value = 0.0;
    std::string label;
};

struct SvgPanel {
    std::string title;
    double low = 0.0;  // the value axis
    double high = 1.0;
    double gridStep = 0.25;
    // Grid labels are value × labelScale with labelSuffix ("%", " s").
    double labelScale = 1.0;
    std::string labelSuffix;
    std::vector<SvgGuide> guides;
    std::vector<SvgCurve> curves;
};

struct SvgChart {
    std::string title;
    std::string note;          // a line under the title
    std::vector<int> columns;  // the column numbers, left to right
    std::vector<int> marked;   // column numbers to shade
    std::string columnName;    // under the axis ("level")
    std::vector<SvgPanel> panels;
};

std::string DrawSvgChart(const SvgChart& chart);
