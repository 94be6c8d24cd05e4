#include "backends/terminal/no_scrolling.h"

#include <ncurses.h>
#include <term.h>

namespace vg {

void forbid_line_scrolling() {
  if (cur_term == nullptr) return;
  // Every way curses has of moving lines: scroll regions, scrolling at the
  // bottom and the top, inserting and deleting lines.
  change_scroll_region = nullptr;
  scroll_forward = nullptr;
  scroll_reverse = nullptr;
  parm_index = nullptr;
  parm_rindex = nullptr;
  insert_line = nullptr;
  delete_line = nullptr;
  parm_insert_line = nullptr;
  parm_delete_line = nullptr;
}

}  // namespace vg
