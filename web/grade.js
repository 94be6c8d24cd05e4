// The grading page: transcripts dropped on it or chosen are read in the
// browser and graded by the trainer's own grading compiled to WebAssembly
// (src/main/grade_page_main.cpp); the table, the CSV and the terminal's
// table come back as --grade gives them. Every text from a transcript is
// put in the page as text, never as markup.
'use strict';

const vgGrade = (() => {
  const status = document.getElementById('grade-status');
  const errors = document.getElementById('grade-errors');
  const table = document.getElementById('grade-table');
  const text = document.getElementById('grade-text');
  const csvButton = document.getElementById('grade-csv');
  const reportButton = document.getElementById('grade-report');
  const reportView = document.getElementById('grade-report-view');
  const expected = document.getElementById('grade-expected');
  const chosen = document.getElementById('grade-files');
  const drop = document.getElementById('grade-drop');
  let ready = false;
  let files = [];  // [{ name, text }] of the last choice
  let csv = '', report = '';

  function fail(what) {
    status.textContent = `The grader could not be loaded (${what}). Check the connection and reload the page.`;
  }

  // The CSV's rows of fields (the grader quotes a field with a comma, a
  // quote or a line end in it, doubling its quotes).
  function csvRows(csvText) {
    const rows = [];
    let row = [], field = '', quoted = false;
    for (let i = 0; i < csvText.length; i++) {
      const c = csvText[i];
      if (quoted) {
        if (c === '"' && csvText[i + 1] === '"') {
          field += '"';
          i++;
        } else if (c === '"') {
          quoted = false;
        } else {
          field += c;
        }
      } else if (c === '"') {
        quoted = true;
      } else if (c === ',') {
        row.push(field);
        field = '';
      } else if (c === '\n') {
        row.push(field);
        rows.push(row);
        row = [];
        field = '';
      } else {
        field += c;
      }
    }
    if (field || row.length) rows.push([...row, field]);
    return rows;
  }

  function showTable(rows) {
    table.replaceChildren();
    if (!rows.length) return;
    const head = table.createTHead().insertRow();
    for (const name of rows[0]) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      head.append(th);
    }
    const body = table.createTBody();
    for (const row of rows.slice(1)) {
      const tr = body.insertRow();
      for (const field of row) tr.insertCell().textContent = field;
    }
  }

  function grade() {
    if (!ready || !files.length) return;
    const request = JSON.stringify({ expected: expected.value.trim(), generated: generatedText(),
                                     files });
    const size = Module.lengthBytesUTF8(request) + 1;
    const at = Module._malloc(size);
    Module.stringToUTF8(request, at, size);
    const answer = JSON.parse(Module.UTF8ToString(Module._vg_grade_transcripts(at)));
    Module._free(at);
    errors.replaceChildren(...answer.errors.map((e) => {
      const li = document.createElement('li');
      li.textContent = e;
      return li;
    }));
    text.textContent = answer.table;
    csv = answer.csv;
    const rows = csvRows(csv);
    showTable(rows);
    csvButton.disabled = csv === '';
    report = answer.report;
    reportView.srcdoc = report;
    reportButton.disabled = report === '';
    const sessions = Math.max(0, rows.length - 1);
    status.textContent = `${files.length} ${files.length === 1 ? 'file' : 'files'}, ` +
                         `${sessions} ${sessions === 1 ? 'session' : 'sessions'} graded.`;
  }

  async function take(list) {
    files = await Promise.all([...list].map(async (f) => ({ name: f.name, text: await f.text() })));
    status.textContent = ready ? 'Grading...' : 'Loading the grader...';
    setTimeout(grade, 0);  // the status shows first
  }

  chosen.addEventListener('change', () => take(chosen.files));
  expected.addEventListener('change', grade);
  document.getElementById('grade-form').addEventListener('submit', (e) => {
    e.preventDefault();
    grade();
  });
  // Files dropped anywhere on the page are graded, never opened by the browser.
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    drop.classList.add('over');
  });
  document.addEventListener('dragleave', () => drop.classList.remove('over'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    if (e.dataTransfer && e.dataTransfer.files.length) take(e.dataTransfer.files);
  });
  function save(text, type, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  csvButton.addEventListener('click', () => save(csv, 'text/csv', 'voltagriffin-grades.csv'));
  reportButton.addEventListener('click',
                                () => save(report, 'text/html', 'voltagriffin-class-report.html'));

  // "2026-12-21 10:15 UTC": when the report was made, by this computer's
  // clock and the short name of its time zone, as the native report says it.
  function generatedText() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const zone = new Intl.DateTimeFormat('en-US', { timeZoneName: 'short' }).formatToParts(now)
      .find((part) => part.type === 'timeZoneName')?.value || '';
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())} ` +
           `${two(now.getHours())}:${two(now.getMinutes())} ${zone}`.trim();
  }

  return {
    fail,
    ready() {
      ready = true;
      status.textContent = files.length ? 'Grading...' : '';
      grade();
    },
  };
})();

var Module = {
  onRuntimeInitialized: () => vgGrade.ready(),
  onAbort: (what) => vgGrade.fail(String(what)),
};
