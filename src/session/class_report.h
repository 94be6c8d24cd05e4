#pragma once
// The class report: one self-contained HTML page (its style inline, its
// charts inline SVG, no script, nothing fetched) that prints as it shows.
// It holds the grade table; for each fault of each exercise which students
// found it; the class's measurements and bills as two small charts; and for
// each session its timeline as a chart (measurements, replacements, J, K, M
// and a practice round H, bills, and the parts named before replacing when
// the session has diagnoses).
//
// Everything from a transcript (file names, codes, parts, amounts) is
// escaped for HTML. Pure: rows and timelines in, the page out, so the web
// page's grading can write it too.
#include <string>
#include <string_view>
#include <vector>

#include "session/grading.h"
#include "session/session_timeline.h"

namespace vg {

struct ReportSession {
  GradeRow row;
  SessionTimeline timeline;
};

// `generated`: when the report was written, as the caller's clock says it
// ("2026-12-21 10:15 UTC"), shown under the title.
std::string class_report_html(const std::vector<ReportSession>& sessions,
                              std::string_view generated);

// `text` with &, <, >, " and ' as character references, and the control
// codes but tab and line end as "?": fit for HTML text and attribute values.
std::string html_escaped(std::string_view text);

}  // namespace vg
