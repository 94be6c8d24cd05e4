#pragma once
// The end of a batch of the student's own changes (replacements,
// experiments): the protected solution, with the parts it burnt added to the
// session's record.
namespace vg {

struct Trainer;

void solve_after_changes(Trainer& t);

}  // namespace vg
