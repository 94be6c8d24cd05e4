/*
 * Builds the whole page as one string: class_report_html writes the head, then each section
 * function appends its part to the same string in page order. The charts are SVG text whose
 * coordinates are worked out here, with nice_step choosing round steps both for the histograms'
 * bars and for the timelines' minutes axis. Text taken from the sessions must pass through
 * html_escaped exactly once on its way into the markup; numbers formatted here and the constant
 * labels go in as they are.
 */
#include "session/class_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace vg {

namespace {

std::string number_text(double value, int decimals) {
  // snprintf cuts a number too long for the buffer instead of overrunning it. The decimal sign
  // follows the C locale, and SVG coordinates need it to be a point.
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string dollars(double value) { return "$" + number_text(value, 2); }

// The smallest of 1, 2, 5 times a power of ten (times `least`, at least
// `least`) that is at least `raw`: a chart's step.
double nice_step(double raw, double least) {
  // This return also keeps zero and negative values away from log10.
  if (raw <= least) return least;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // `power` is at most `raw` and ten times it is more, so one of the four fits: 3.75 has power 1
  // and gives 5, and 0.6 has power 0.1 and gives 1. The return after the loop is left for rounding
  // in the logarithm.
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return std::max(least, m * power);
  }
  return 10 * power;
}

// The class names here must match those the section functions write. Each break rule stands beside
// its older page-break form, for browsers that know only that one.
const char kStyle[] = R"(
body { font-family: sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; margin-top: 1.6em; border-bottom: 1px solid #888; }
h3 { font-size: 1em; margin: 1em 0 0.2em; }
p.generated, p.summary { margin: 0.2em 0; color: #444; }
table { border-collapse: collapse; font-size: 0.8em; }
th, td { border: 1px solid #bbb; padding: 0.15em 0.4em; vertical-align: top; }
th { background: #eee; text-align: left; }
td.number { text-align: right; white-space: nowrap; }
tr.flagged td { background: #fde8e8; }
.charts { display: flex; flex-wrap: wrap; gap: 2em; }
figure { margin: 0; }
figcaption { font-size: 0.85em; color: #333; }
svg text { font-family: sans-serif; }
article.session { break-inside: avoid; page-break-inside: avoid; }
@media print {
  body { margin: 0; font-size: 9pt; }
  h2 { break-after: avoid; page-break-after: avoid; }
  tr { break-inside: avoid; page-break-inside: avoid; }
}
)";

// ---------------------------------------------------------------- the grade table

void grade_table_html(const std::vector<ReportSession>& sessions, std::string& html) {
  const std::vector<std::string> headings = grade_headings();
  html += "<section id=\"grades\">\n<h2>Grades</h2>\n<table class=\"grades\">\n<thead><tr>";
  for (const std::string& h : headings) html += "<th scope=\"col\">" + html_escaped(h) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (const ReportSession& s : sessions) {
    const GradeRow& r = s.row;
    // A row is flagged when it is not verified or when its code check is present and false. A row
    // with no code check at all is not flagged for that.
    const bool flagged = !r.verified || (r.code_as_set && !*r.code_as_set);
    html += flagged ? "<tr class=\"flagged\">" : "<tr>";
    const std::vector<std::string> fields = grade_fields(r);
    // Cells are placed by position alone, so grade_headings, grade_fields and grade_column_left
    // must agree on the column order.
    for (size_t i = 0; i < fields.size(); ++i) {
      html += grade_column_left(i) ? "<td>" : "<td class=\"number\">";
      html += html_escaped(fields[i]) + "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n</section>\n";
}

// ---------------------------------------------------------------- faults found

// Each fault of each exercise's answer key, and who found and missed it.
void faults_html(const std::vector<ReportSession>& sessions, std::string& html) {
  // One row of the table: a line of an exercise's answer key, with the files of the sessions that
  // found it and of those that missed it.
  struct Fault {
    std::string exercise;
    AnswerLine line;
    std::vector<std::string> found, missed;
  };
  std::vector<Fault> faults;
  for (const ReportSession& s : sessions) {
    const GradeRow& r = s.row;
    // Planted sessions without an exercise code share the group "none", so equal faults among them
    // are counted together.
    const std::string exercise = r.exercise ? exercise_code_text(*r.exercise) : "none";
    for (const AnswerLine& line : r.key) {
      // The fault's text and its burnt flag are compared as well as the exercise, so the same part
      // with another fault gets a row of its own. Rows stay in the order they are first met.
      auto it = std::find_if(faults.begin(), faults.end(), [&](const Fault& f) {
        return f.exercise == exercise && f.line.fault == line.fault && f.line.burnt == line.burnt;
      });
      // Inserting may move the vector's storage; taking the iterator insert returns keeps `it`
      // valid for the push below.
      if (it == faults.end()) it = faults.insert(faults.end(), {exercise, line, {}, {}});
      // Finding is judged by the part, not by the fault's text. The session goes into exactly one
      // of the two lists for this key line, so their sizes add up to the total shown in "3 of 5".
      const bool found = std::find(r.found.begin(), r.found.end(), line.part) != r.found.end();
      (found ? it->found : it->missed).push_back(r.file);
    }
  }
  html += "<section id=\"faults\">\n<h2>Faults found</h2>\n";
  if (faults.empty()) {
    html += "<p>No session planted an exercise.</p>\n</section>\n";
    return;
  }
  html +=
      "<table class=\"faults\">\n<thead><tr><th scope=\"col\">exercise</th>"
      "<th scope=\"col\">fault</th><th scope=\"col\">found by</th>"
      "<th scope=\"col\">students who found it</th>"
      "<th scope=\"col\">students who missed it</th></tr></thead>\n<tbody>\n";
  const auto names = [](const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& name : list) text += (text.empty() ? "" : ", ") + html_escaped(name);
    return text;
  };
  for (const Fault& f : faults) {
    html += "<tr><td>" + html_escaped(f.exercise) + "</td><td>" + html_escaped(f.line.fault) +
            (f.line.burnt ? " (burnt by the planting)" : "") + "</td><td class=\"number\">" +
            std::to_string(f.found.size()) + " of " +
            std::to_string(f.found.size() + f.missed.size()) + "</td><td>" + names(f.found) +
            "</td><td>" + names(f.missed) + "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n</section>\n";
}

// ---------------------------------------------------------------- the class's charts

// A bar chart of how many sessions fall in each step of `values`.
std::string histogram_svg(const std::string& caption, const std::vector<double>& values,
                          double least_step, int decimals, const std::string& prefix) {
  constexpr int kWidth = 360, kHeight = 170, kLeft = 30, kRight = 10, kTop = 15, kBottom = 35;
  const double most = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  // The step is at least an eighth of the highest value, which keeps the chart to nine bars or
  // fewer. With a highest value of 30 and a least step of 1, 3.75 is rounded up to 5.
  const double step = nice_step(most / 8, least_step);
  // A bar leaves out its upper bound, so one more is needed to hold the highest value: 30 in steps
  // of 5 makes 7 bars, the last from 30 to under 35. No values at all still make one empty bar.
  const int bins = static_cast<int>(std::floor(most / step)) + 1;
  std::vector<int> counts(static_cast<size_t>(bins), 0);
  for (const double v : values) {
    // Values below zero are counted in the first bar, and the clamp keeps the index inside
    // `counts` whatever the division rounds to.
    const int bin = std::clamp(static_cast<int>(std::floor(std::max(0.0, v) / step)), 0, bins - 1);
    ++counts[static_cast<size_t>(bin)];
  }
  // At least 1, so that a chart with nothing counted does not divide by zero below.
  const int highest = std::max(1, *std::max_element(counts.begin(), counts.end()));
  const double bar = static_cast<double>(kWidth - kLeft - kRight) / bins;
  const double plot = kHeight - kTop - kBottom;
  std::string svg = "<figure>\n<svg class=\"distribution\" role=\"img\" viewBox=\"0 0 " +
                    std::to_string(kWidth) + " " + std::to_string(kHeight) + "\" width=\"" +
                    std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
                    "\">\n<title>" + html_escaped(caption) + "</title>\n";
  const double base = kTop + plot;
  svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + number_text(base, 1) + "\" x2=\"" +
         std::to_string(kWidth - kRight) + "\" y2=\"" + number_text(base, 1) +
         "\" stroke=\"#333\"/>\n";
  for (int b = 0; b < bins; ++b) {
    const int n = counts[static_cast<size_t>(b)];
    const double x = kLeft + b * bar;
    // SVG's y runs downwards, so a bar starts at base - h. The plot is 120 high with its base at
    // 135: a count of 3 where the highest is 4 is 90 high and starts at y 45.
    const double h = plot * n / highest;
    const std::string from = prefix + number_text(b * step, decimals);
    const std::string to = prefix + number_text((b + 1) * step, decimals);
    svg += "<rect x=\"" + number_text(x + 1, 1) + "\" y=\"" + number_text(base - h, 1) +
           "\" width=\"" + number_text(std::max(1.0, bar - 2), 1) + "\" height=\"" +
           number_text(h, 1) + "\" fill=\"#4a7ab5\"><title>" + std::to_string(n) + " from " + from +
           " to under " + to + "</title></rect>\n";
    // An empty step keeps its rect, with no height, but gets no number above it.
    if (n > 0) {
      svg += "<text x=\"" + number_text(x + bar / 2, 1) + "\" y=\"" + number_text(base - h - 3, 1) +
             "\" font-size=\"10\" text-anchor=\"middle\">" + std::to_string(n) + "</text>\n";
    }
  }
  // The first and the last step's bounds under the axis.
  for (const int b : {0, bins}) {
    svg += "<text x=\"" + number_text(kLeft + b * bar, 1) + "\" y=\"" + number_text(base + 14, 1) +
           "\" font-size=\"10\" text-anchor=\"middle\">" + prefix +
           number_text(b * step, decimals) + "</text>\n";
  }
  svg += "<text x=\"" + std::to_string(kWidth / 2) + "\" y=\"" + std::to_string(kHeight - 4) +
         "\" font-size=\"11\" text-anchor=\"middle\">" + html_escaped(caption) + "</text>\n";
  return svg + "</svg>\n<figcaption>" + html_escaped(caption) + " (steps of " + prefix +
         number_text(step, decimals) + ")</figcaption>\n</figure>\n";
}

void class_charts_html(const std::vector<ReportSession>& sessions, std::string& html) {
  std::vector<double> measurements, bills;
  for (const ReportSession& s : sessions) {
    // Sessions never planted are left out, or they would pile up as zeros in the first bar of both
    // charts.
    if (!s.row.planted) continue;
    measurements.push_back(s.row.measurements);
    // The bill at the end stands in when no bill was shown. Both lists grow together, so testing
    // one for emptiness below covers both.
    bills.push_back(s.row.bill_shown.value_or(s.row.bill_at_end));
  }
  html += "<section id=\"class\">\n<h2>The class</h2>\n";
  if (measurements.empty()) {
    html += "<p>No session planted an exercise.</p>\n</section>\n";
    return;
  }
  html += "<p class=\"summary\">" + std::to_string(measurements.size()) +
          " planted sessions.</p>\n<div class=\"charts\">\n";
  // The captions print with no decimals here, which needs whole steps; the least step of 1 gives
  // them. The bills may go down to steps of $0.50 and so print two decimals.
  html += histogram_svg("Measurements per session", measurements, 1, 0, "");
  html += histogram_svg("Bill per session (as last shown)", bills, 0.5, 2, "$");
  html += "</div>\n</section>\n";
}

// ---------------------------------------------------------------- each session

struct Lane {
  MarkKind kind;
  const char* name;
  const char* colour;
};
// Lanes are drawn from top to bottom in this order. The diagnoses must stay last, because
// timeline_svg leaves their lane out by drawing one lane fewer.
constexpr Lane kLanes[] = {
    {MarkKind::kMeasurement, "readings", "#4a7ab5"},
    {MarkKind::kReplacement, "replaced", "#2e8b3a"},
    {MarkKind::kEntry, "J K M H", "#c0392b"},
    {MarkKind::kBill, "bills", "#7a4ab5"},
    {MarkKind::kDiagnosis, "diagnosed", "#b5651d"},
};

std::string timeline_svg(const ReportSession& s) {
  constexpr int kWidth = 760, kLeft = 80, kRight = 20, kLane = 22, kTop = 8;
  const SessionTimeline& t = s.timeline;
  // The diagnoses' lane, the last, only for a session that has them.
  const bool diagnosed = std::any_of(t.marks.begin(), t.marks.end(), [](const TimelineMark& m) {
    return m.kind == MarkKind::kDiagnosis;
  });
  const int lanes = static_cast<int>(std::size(kLanes)) - (diagnosed ? 0 : 1);
  const int height = kTop + lanes * kLane + 30;
  // At least one minute, so that x_of never divides by zero and a very short session still has an
  // axis.
  const double span = std::max(1.0, t.minutes);
  const double plot = kWidth - kLeft - kRight;
  const auto x_of = [&](double minute) {
    // A mark outside the span is drawn at the nearer edge. The plot is 660 wide from x 80, so
    // minute 15 of 60 lands at 245.
    return kLeft + plot * std::clamp(minute, 0.0, span) / span;
  };
  std::string svg = "<svg class=\"timeline\" role=\"img\" viewBox=\"0 0 " + std::to_string(kWidth) +
                    " " + std::to_string(height) + "\" width=\"" + std::to_string(kWidth) +
                    "\" height=\"" + std::to_string(height) + "\">\n<title>Timeline of " +
                    html_escaped(s.row.file) + "</title>\n";
  for (int i = 0; i < lanes; ++i) {
    const int y = kTop + i * kLane;
    svg += "<rect x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           number_text(plot, 1) + "\" height=\"" + std::to_string(kLane - 2) + "\" fill=\"" +
           (i % 2 ? "#f4f4f4" : "#fafafa") + "\"/>\n<text x=\"" + std::to_string(kLeft - 6) +
           "\" y=\"" + std::to_string(y + 15) + "\" font-size=\"11\" text-anchor=\"end\">" +
           kLanes[i].name + "</text>\n";
  }
  // The minutes axis, a tick every step.
  const int axis = kTop + lanes * kLane;
  const double step = nice_step(span / 8, 1);
  // The small allowance keeps a tick that falls on the very end of the span. A span of 60 asks for
  // 7.5 and gets ticks every 10 minutes, 0 to 60.
  for (double m = 0; m <= span + 1e-9; m += step) {
    const std::string x = number_text(x_of(m), 1);
    svg += "<line x1=\"" + x + "\" y1=\"" + std::to_string(axis) + "\" x2=\"" + x + "\" y2=\"" +
           std::to_string(axis + 4) + "\" stroke=\"#333\"/>\n<text x=\"" + x + "\" y=\"" +
           std::to_string(axis + 15) + "\" font-size=\"10\" text-anchor=\"middle\">" +
           number_text(m, 0) + "</text>\n";
  }
  svg += "<text x=\"" + std::to_string(kLeft + static_cast<int>(plot) / 2) + "\" y=\"" +
         std::to_string(axis + 27) + "\" font-size=\"10\" text-anchor=\"middle\">minutes from " +
         (t.planted ? "the planting" : "the start") + "</text>\n";
  // Marks of a lane closer than a label's width are drawn as one, their
  // labels joined ("C4 C5 T1" replaced within the same minute).
  struct Drawn {
    // The mark's label stays unescaped while labels are joined and is escaped when drawn; `title`
    // is built from text already escaped and must not be escaped again.
    TimelineMark mark;
    std::string title;
  };
  std::vector<Drawn> drawn;
  constexpr double kLabelWidth = 30;
  for (const TimelineMark& mark : t.marks) {
    const std::string at = html_escaped(mark.label) + " at minute " + number_text(mark.minute, 1);
    // Searched from the back, to find the latest drawn mark of the same kind. Marks of one kind
    // must come in time order: an earlier one would give a negative distance and be joined
    // whatever the gap.
    const auto near = std::find_if(drawn.rbegin(), drawn.rend(),
                                   [&](const Drawn& d) { return d.mark.kind == mark.kind; });
    // Measurements draw no label and so are never joined. The distance runs from the first mark of
    // a group, which stops a long chain from merging into one. Over 60 minutes a minute is 11
    // units wide: of marks at 10, 12 and 14, the second joins the first (22 units) and the third
    // starts anew (44).
    if (mark.kind != MarkKind::kMeasurement && near != drawn.rend() &&
        x_of(mark.minute) - x_of(near->mark.minute) < kLabelWidth) {
      near->mark.label += " " + mark.label;
      near->title += ", " + at;
      continue;
    }
    drawn.push_back({mark, at});
  }
  for (const Drawn& d : drawn) {
    const TimelineMark& mark = d.mark;
    // The search stops at the last drawn lane, so a kind with no entry in kLanes would land there,
    // in that lane's colour.
    int lane = 0;
    while (lane < lanes - 1 && kLanes[lane].kind != mark.kind) ++lane;
    const int y = kTop + lane * kLane;
    const std::string x = number_text(x_of(mark.minute), 1);
    const std::string title = "<title>" + d.title + "</title>";
    const std::string colour = kLanes[lane].colour;
    // Readings can lie close together, so each is a thin line whose name appears only in its
    // title.
    if (mark.kind == MarkKind::kMeasurement) {
      svg += "<line class=\"mark\" x1=\"" + x + "\" y1=\"" + std::to_string(y + 3) + "\" x2=\"" +
             x + "\" y2=\"" + std::to_string(y + kLane - 5) + "\" stroke=\"" + colour +
             "\" stroke-width=\"1.5\">" + title + "</line>\n";
    } else {
      svg += "<g class=\"mark\">" + title + "<circle cx=\"" + x + "\" cy=\"" +
             std::to_string(y + 10) + "\" r=\"3\" fill=\"" + colour + "\"/><text x=\"" + x +
             "\" y=\"" + std::to_string(y + 7) + "\" dx=\"5\" font-size=\"10\" fill=\"" + colour +
             "\">" + html_escaped(mark.label) + "</text></g>\n";
    }
  }
  return svg + "</svg>\n";
}

void sessions_html(const std::vector<ReportSession>& sessions, std::string& html) {
  html += "<section id=\"sessions\">\n<h2>Each session</h2>\n";
  for (const ReportSession& s : sessions) {
    const GradeRow& r = s.row;
    // The summary is put together as plain text and escaped once, where it enters the article
    // below.
    std::string summary = std::string(r.verified ? "verified" : "not verified") + ", " +
                          (r.finished ? "finished" : "unfinished") + ", ";
    if (!r.planted) {
      summary += "never planted";
    } else {
      summary += std::to_string(r.found.size()) + " of " + std::to_string(r.key.size()) +
                 " faults found, " + std::to_string(r.measurements) +
                 (r.measurements == 1 ? " measurement, bill " : " measurements, bill ") +
                 dollars(r.bill_shown.value_or(r.bill_at_end)) + ", " +
                 std::to_string(r.minutes_taken) + " minutes, J K M H: " + uses_text(r);
      // Like the diagnoses' lane in the timeline, this is shown only for a session that has some.
      if (!r.diagnoses.empty()) {
        summary += ", diagnosed right " + std::to_string(count_right(r.diagnoses)) + " of " +
                   std::to_string(r.diagnoses.size());
      }
    }
    html += "<article class=\"session\">\n<h3>" + html_escaped(r.file) + "</h3>\n<p>" +
            html_escaped(summary) + "</p>\n" + timeline_svg(s) + "</article>\n";
  }
  html += "</section>\n";
}

}  // namespace

std::string html_escaped(std::string_view text) {
  std::string out;
  // The escaped text is never shorter than the input, so this is a lower bound; references make
  // the string grow past it.
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\t':
      case '\n': out += c; break;
      // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
      // there, below a space, and would turn into "?". A carriage return does become "?", as only
      // tab and line feed are let through.
      default: out += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? '?' : c;
    }
  }
  return out;
}

std::string class_report_html(const std::vector<ReportSession>& sessions,
                              std::string_view generated) {
  // The style goes in unescaped, because browsers do not decode character references inside a
  // style element.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Class report</title>\n<style>" +
      std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>Class report</h1>\n";
  html += "<p class=\"generated\">" + std::to_string(sessions.size()) +
          (sessions.size() == 1 ? " session" : " sessions") + ", written " +
          html_escaped(generated) + "</p>\n";
  grade_table_html(sessions, html);
  faults_html(sessions, html);
  class_charts_html(sessions, html);
  sessions_html(sessions, html);
  return html + "</body>\n</html>\n";
}

}  // namespace vg
