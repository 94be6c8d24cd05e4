/*
 * Replays the events after the last planting over a table of what makes each part bad at that
 * moment, then deals the causes out to the bill's entries. A replacement moves the part's present
 * cause to the back of that part's queue, and each entry in the bill's bad list takes one from the
 * front. The nth bad entry for a part thus gets the nth cause, which holds only while the bill
 * lists a part's replacements in the order they happened.
 */
#include "session/charge_tags.h"

#include <array>
#include <deque>
#include <optional>

namespace vg {

namespace {

// Empty when the field is absent, is no string or names no part; the callers then skip the event.
// The type is checked first because get_ref throws on a mismatch.
std::optional<int> part_of(const Event& e, const char* field) {
  const auto it = e.find(field);
  if (it == e.end() || !it->is_string()) return std::nullopt;
  const std::optional<PartId> part = part_of_bill_entry(it->get_ref<const std::string&>());
  if (!part) return std::nullopt;
  return part_index(*part);
}

// The parts' causes as the events since the planting change them.
struct PartCauses {
  std::array<std::optional<ChargeTag>, kPartCount> bad_by{};  // what makes each part bad now
  PartSet set_by_student;  // values from an experiment, not replaced since
  // The cause of each replacement of a part that was bad, in order.
  std::array<std::deque<ChargeTag>, kPartCount> replaced{};

  bool any_bad() const {
    for (const auto& cause : bad_by) {
      if (cause) return true;
    }
    return false;
  }

  void experiment(const Event& e) {
    const std::optional<int> p = part_of(e, "part");
    if (!p) return;
    // A fuse made good by the experiment is good again.
    if (e.value("choice", "") == "good") {
      bad_by[*p].reset();
      set_by_student[*p] = false;
      return;
    }
    // This overwrites an earlier cause, so a planted part the student then changes is charged as
    // the student's change.
    bad_by[*p] = ChargeTag::kChangedByStudent;
    set_by_student[*p] = true;
  }

  void replacement(const Event& e) {
    const std::optional<int> p = part_of(e, "part");
    if (!p) return;
    // Replacing a good part queues nothing; an extra cause here would shift the tags of the part's
    // later bad entries.
    if (bad_by[*p]) replaced[*p].push_back(*bad_by[*p]);
    bad_by[*p].reset();
    set_by_student[*p] = false;
  }

  // Total Self Repair: every part good again, none set by the student.
  void self_repair() {
    // The queues in `replaced` are kept, since those replacements have already been made.
    bad_by.fill(std::nullopt);
    set_by_student.reset();
  }

  void burn_out(const Event& e) {
    const auto parts = e.find("parts");
    if (parts == e.end() || !parts->is_array()) return;
    // Chosen once, before the loop marks parts bad, or the first burnt part would make any_bad()
    // true for the rest.
    const ChargeTag tag =
        set_by_student.any() || !any_bad() ? ChargeTag::kBurntByStudent : ChargeTag::kBurntByFault;
    for (const Event& name : *parts) {
      if (!name.is_string()) continue;
      if (const auto part = part_of_bill_entry(name.get_ref<const std::string&>())) {
        bad_by[part_index(*part)] = tag;
      }
    }
  }
};

}  // namespace

std::vector<ChargedPart> charged_parts(const Bill& bill, PartSet planted, PartSet burnt_by_planting,
                                       const std::vector<Event>& events) {
  size_t from = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].value("event", "") == "planting") from = i + 1;
  }
  PartCauses causes;
  for (int p = 0; p < kPartCount; ++p) {
    // A part both planted and burnt counts as planted.
    if (planted[p])
      causes.bad_by[p] = ChargeTag::kPlantedFound;
    else if (burnt_by_planting[p])
      causes.bad_by[p] = ChargeTag::kBurntByPlanting;
  }
  for (size_t i = from; i < events.size(); ++i) {
    const std::string kind = events[i].value("event", "");
    if (kind == "experiment") causes.experiment(events[i]);
    if (kind == "replacement") causes.replacement(events[i]);
    if (kind == "burn-out") causes.burn_out(events[i]);
    if (kind == "self-repair") causes.self_repair();
  }

  std::vector<ChargedPart> charged;
  for (const std::string& entry : bill_entries(bill.bad_parts_list)) {
    ChargedPart c{entry, ChargeTag::kWentBad};
    if (const auto part = part_of_bill_entry(entry)) {
      std::deque<ChargeTag>& replaced = causes.replaced[part_index(*part)];
      // A fuse burnt by the planting, replaced, blown by a remaining fault and replaced again has
      // two causes queued, and its two entries take them in that order. With the queue empty the
      // entry stays kWentBad.
      if (!replaced.empty()) {
        c.tag = replaced.front();
        replaced.pop_front();
      }
    }
    charged.push_back(c);
  }
  for (const std::string& entry : bill_entries(bill.good_parts_list)) {
    charged.push_back({entry, ChargeTag::kGoodReplaced});
  }
  return charged;
}

}  // namespace vg
