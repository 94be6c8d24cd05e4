// The page in a course's learning system: a SCORM 1.2 run-time, found as
// the standard says (an object named API on this window or one of its
// parents, then on its opener's). The exercise code comes from the launch
// data and the student's name from the system; back go the lesson's status,
// its score, the time spent, one interaction per fault of the exercise
// (found or missed) and one per fault the student named before replacing a
// part (commit-then-fix), and the session's transcript as suspend data while it
// fits, so that a later launch can continue it. Outside such a system every
// call does nothing.
'use strict';

const vgLms = (() => {
  const kMostSuspendData = 4096;  // characters SCORM 1.2 keeps

  function apiOf(start) {
    let win = start;
    for (let climbs = 0; win && climbs <= 7; climbs++) {
      try {
        if (win.API && typeof win.API.LMSInitialize === 'function') return win.API;
      } catch {
        return null;  // a window of another site
      }
      if (!win.parent || win.parent === win) break;
      win = win.parent;
    }
    return null;
  }
  let api = null;
  try {
    api = apiOf(window) || (window.opener ? apiOf(window.opener) : null);
    if (api && String(api.LMSInitialize('')) !== 'true') api = null;
  } catch {
    api = null;
  }
  const present = api !== null;
  const began = Date.now();
  const get = (name) => {
    const value = api.LMSGetValue(name);
    return value === undefined || value === null ? '' : String(value);
  };
  const set = (name, value) => api.LMSSetValue(name, String(value));

  const launch = present ? get('cmi.launch_data').trim() : '';
  const name = present ? get('cmi.core.student_name').trim() : '';
  if (present && ['', 'not attempted'].includes(get('cmi.core.lesson_status'))) {
    set('cmi.core.lesson_status', 'incomplete');
    api.LMSCommit('');
  }

  // The transcript's lines so far, and whether its last session is open.
  const lines = [];
  let length = 0;
  let open = false;
  let suspended = null;  // the suspend data last set
  function transcriptLine(line) {
    if (!present) return;
    lines.push(line);
    length += line.length + 1;
    const kind = JSON.parse(line).event;
    if (kind === 'start') open = true;
    if (kind === 'end') open = false;
    // An open session that fits goes on from there; one that no longer
    // fits is not left to resume an earlier state.
    const data = open && length <= kMostSuspendData ? lines.map((l) => l + '\n').join('') : '';
    if (data !== suspended) {
      set('cmi.suspend_data', data);
      suspended = data;
    }
  }

  // A launch that resumes (the LMS says so) continues the session left open:
  // the suspend data's lines, when it held them.
  const resuming = present && get('cmi.core.entry') === 'resume';
  const suspendedLines = resuming ? get('cmi.suspend_data').split('\n').filter((l) => l) : [];

  // The grade of a session that ended (src/main/web_main.cpp): its status,
  // its score, an interaction per fault of the exercise, and one per
  // diagnosis: the fault named against what the part was ("good" for a good
  // part).
  function graded(grade) {
    if (!present) return;
    if (grade.exercise === null) {
      if (grade.finished) set('cmi.core.lesson_status', 'completed');
    } else {
      set('cmi.core.score.min', 0);
      set('cmi.core.score.max', 100);
      set('cmi.core.score.raw', grade.score);
      set('cmi.core.lesson_status', grade.status);
      let n = Number(get('cmi.interactions._count')) || 0;
      for (const [parts, found] of [[grade.found, true], [grade.missed, false]]) {
        for (const part of parts) {
          const at = `cmi.interactions.${n++}`;
          set(`${at}.id`, `fault_${part}`);
          set(`${at}.type`, 'true-false');
          set(`${at}.correct_responses.0.pattern`, 't');
          set(`${at}.student_response`, found ? 't' : 'f');
          set(`${at}.result`, found ? 'correct' : 'wrong');
        }
      }
      for (const { part, named, fault, right } of grade.diagnoses) {
        const at = `cmi.interactions.${n++}`;
        set(`${at}.id`, `diagnosis_${part}`);
        set(`${at}.type`, 'fill-in');
        set(`${at}.correct_responses.0.pattern`, fault === '' ? 'good' : fault);
        set(`${at}.student_response`, named);
        set(`${at}.result`, right ? 'correct' : 'wrong');
      }
    }
    api.LMSCommit('');
  }

  // HHHH:MM:SS.SS, SCORM 1.2's time span.
  function timeSpan(ms) {
    const centis = Math.floor(ms / 10);
    const two = (n) => String(n).padStart(2, '0');
    return `${String(Math.floor(centis / 360000)).padStart(4, '0')}:` +
           `${two(Math.floor(centis / 6000) % 60)}:${((centis % 6000) / 100).toFixed(2).padStart(5, '0')}`;
  }
  // Leaving: the time spent, and whether the next launch resumes.
  let finished = false;
  function finish() {
    if (!present || finished) return;
    finished = true;
    set('cmi.core.session_time', timeSpan(Date.now() - began));
    set('cmi.core.exit', open ? 'suspend' : '');
    api.LMSCommit('');
    api.LMSFinish('');
  }
  window.addEventListener('pagehide', finish);

  return { present, launch, name, resuming, suspendedLines, transcriptLine, graded, finish };
})();
