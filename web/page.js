// The page's side of the web platform (src/backends/web/web_page.cpp calls
// vgPage): the canvas, the screen's text for screen readers, the printer
// panel, the options in the URL, and the queue of keys and mouse events the
// trainer takes whenever it reads.
'use strict';

const vgPage = (() => {
  const params = new URLSearchParams(location.search);
  const problems = [];
  const mouse = params.get('mouse');
  if (mouse !== null && mouse !== 'yes' && mouse !== 'no') {
    problems.push(`Unknown value mouse=${mouse}: use mouse=no (or mouse=yes).`);
  }
  const aspect = params.get('aspect');
  if (aspect !== null && aspect !== 'square' && aspect !== 'monitor') {
    problems.push(`Unknown value aspect=${aspect}: use aspect=square (or aspect=monitor).`);
  }
  // ?exercise=CODE plants that exercise when the amplifier is first switched on.
  // A code pasted with blanks around it is the same code.
  // In a course's learning system the code is its launch data.
  let exercise = (vgLms.launch || params.get('exercise') || '').trim();
  // The code's form: the planting, then optionally a hyphen and options such
  // as J60.KL.HL (the trainer refuses an option given twice).
  const item = '([JKM](L|C|[1-9][0-9]{0,2})|HL|HINT|COMMIT|T[1-9][0-9]{0,2})';
  const form = new RegExp(`^[1-4]-[2-9A-HJ-NP-Z]{6}(-${item}(\\.${item})*)?$`, 'i');
  if (exercise && !form.test(exercise)) {
    problems.push(`Unknown exercise code ${exercise.slice(0, 40)}: a code is a level 1 to 4, a ` +
                  'hyphen and six letters (not I or O) or digits 2 to 9, such as 3-K7QX2M, ' +
                  'then optionally a hyphen and options such as J60.KL.HL.');
    exercise = '';
  }
  // ?scenario=NAME starts the lesson scenarios/NAME.toml of this site. Only a
  // plain name is taken, so the page fetches nothing outside that folder.
  let scenario = params.get('scenario') || '';
  if (scenario && !/^[A-Za-z0-9_-]{1,64}$/.test(scenario)) {
    problems.push(`Unknown scenario ${scenario.slice(0, 40)}: a scenario is named by letters, ` +
                  'digits, - and _ only, such as masking-pair.');
    scenario = '';
  }
  const options = { mouse: mouse !== 'no', square: aspect === 'square', exercise, scenario };
  const loading = document.getElementById('loading');

  // The program's .wasm fetched with a loading bar that follows its bytes
  // (emscripten's hook for instantiating it); a file that does not come says
  // so in one line.
  async function loadProgram(imports, receive) {
    const response = await fetch('voltagriffin.wasm');
    if (!response.ok) throw new Error(`voltagriffin.wasm: HTTP ${response.status}`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (total) loading.max = total;
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got += value.length;
      if (total) loading.value = got;
    }
    stats.wasmBytes = got;
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    const { instance, module } = await WebAssembly.instantiate(bytes, imports);
    loading.hidden = true;
    receive(instance, module);
  }
  function instantiateWasm(imports, receive) {
    loadProgram(imports, receive).catch((e) => fail(e.message || String(e)));
    return {};
  }

  const canvas = document.getElementById('screen');
  const scope = document.getElementById('scope');
  const screenText = document.getElementById('screen-text');
  const screenNews = document.getElementById('screen-news');
  const message = document.getElementById('message');
  const hint = document.getElementById('hint');
  const warning = document.getElementById('warning');
  const startAgain = document.getElementById('start-again');
  const paper = document.getElementById('printer-paper');
  const download = document.getElementById('printer-download');
  const printed = [];
  const transcript = [];
  const transcriptDownload = document.getElementById('transcript-download');

  // Timestamps for the measurements in bench/web_page.mjs.
  const stats = { firstFrame: null, frames: 0, keyAt: null, keyToDraw: [], keyToFrame: [],
                  wasmBytes: 0 };

  function say(text) {
    message.textContent = text;
    message.hidden = false;
  }
  if (problems.length) say(problems.join(' '));

  // The scenario's file, fetched once; '' (and the reason said) when it
  // cannot be had. Files larger than a transcript line can hold are refused.
  let scenarioFile = null;
  async function scenarioText() {
    if (scenarioFile !== null) return scenarioFile;
    scenarioFile = '';
    if (!options.scenario) return scenarioFile;
    try {
      const answer = await fetch(`scenarios/${options.scenario}.toml`);
      if (!answer.ok) throw new Error(`${answer.status} ${answer.statusText}`.trim());
      const text = await answer.text();
      if (text.length > 32768) throw new Error('the file is larger than 32 KiB');
      scenarioFile = text;
    } catch (e) {
      say(`The scenario ${options.scenario} could not be loaded (${e.message}): ` +
          'the trainer starts without it.');
    }
    return scenarioFile;
  }

  // A key the trainer offers beside its screen ("[D]ebrief" at the bill), or none.
  function showHint(text) {
    hint.textContent = text;
    hint.hidden = text === '';
  }

  // A line the trainer keeps beside its screen from now on ("The exercise
  // ... is planted"), or none.
  function showWarning(text) {
    warning.textContent = text;
    warning.hidden = text === '';
  }

  // ---- input: a queue the trainer empties, and the wait it sleeps in ----
  let events = [];
  let wake = null;
  function queue(event) {
    events.push(event);
    if (wake) wake();
  }
  function waitForEvent(timeoutMs) {
    if (events.length) return Promise.resolve();
    return new Promise((resolve) => {
      // A negative timeout: no timer, the wait lasts until an event comes.
      const timer = timeoutMs < 0 ? null : setTimeout(() => { wake = null; resolve(); }, timeoutMs);
      wake = () => { wake = null; clearTimeout(timer); resolve(); };
    });
  }

  // The keys the trainer reads (src/backends/web/web_keys.cpp turns them into
  // its key texts): characters, Enter, Escape, Backspace, the cursor and
  // editing keys and the keypad. Every other key stays the browser's: Tab and
  // Shift+Tab move between the trainer and the page's controls, the function
  // keys and anything with Ctrl, Alt or Meta keep their own meaning.
  const kNamedKeys = new Set(['Enter', 'Escape', 'Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
                              'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete']);
  function trainerKey(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return false;
    return e.key.length === 1 || kNamedKeys.has(e.key) || /^Numpad[0-9]$|^NumpadEnter$/.test(e.code);
  }
  // Keys reach the trainer while its screen has the focus (or nothing else
  // has it); the page's buttons keep theirs.
  document.addEventListener('keydown', (e) => {
    if ((e.target !== canvas && e.target !== document.body) || !startAgain.hidden) return;
    if (!trainerKey(e)) return;
    e.preventDefault();
    stats.keyAt = performance.now();
    queue({ kind: 1, key: e.key, code: e.code });
  });

  // The mouse reaches the trainer only inside its screen: a press there that
  // finds the trainer without the focus only gives it the focus (a click to
  // come back to the trainer never chooses anything); a press that starts
  // elsewhere (a button of the page) and its drag and release never reach it;
  // a press of the trainer's released outside the screen is released where
  // the pointer last was inside, so no button stays down.
  let lastInside = null;   // the last pointer event inside the screen
  const pressedHere = new Set();  // buttons whose press the trainer got
  function pointer(kind, e, extra) {
    const box = canvas.getBoundingClientRect();
    lastInside = { x: Math.floor(e.clientX - box.left), y: Math.floor(e.clientY - box.top),
                   width: Math.round(box.width), height: Math.round(box.height) };
    queue(Object.assign({ kind }, lastInside, extra));
  }
  const trainerFocused = () => document.hasFocus() && document.activeElement === canvas;
  if (options.mouse) {
    canvas.classList.add('no-pointer');  // the trainer draws its own pointer
    canvas.addEventListener('mousemove', (e) => {
      if (e.buttons !== 0 && pressedHere.size === 0) return;  // a drag from elsewhere
      pointer(2, e, {});
    });
    canvas.addEventListener('mousedown', (e) => {
      e.preventDefault();
      if (!trainerFocused()) {
        canvas.focus();
        return;
      }
      pressedHere.add(e.button);
      pointer(3, e, { button: e.button, down: true });
    });
    window.addEventListener('mouseup', (e) => {
      if (!pressedHere.delete(e.button)) return;
      if (e.target === canvas) pointer(3, e, { button: e.button, down: false });
      else queue(Object.assign({ kind: 3, button: e.button, down: false }, lastInside));
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  // ---- output ----
  // The shape the canvas is shown in: the monitor's 4:3, or the picture's own.
  function setShape() {
    document.getElementById('monitor').style.setProperty(
        '--ratio', options.square ? `${canvas.width} / ${canvas.height}` : '4 / 3');
  }

  function draw(target, bytes, width, height) {
    if (target.width !== width) target.width = width;
    if (target.height !== height) target.height = height;
    target.getContext('2d').putImageData(
        new ImageData(new Uint8ClampedArray(bytes.buffer), width, height), 0, 0);
  }

  // Sharp scaling: the screen's picture (#screen-picture, its own pixels) is
  // enlarged on the shown canvas by whole pixels, as many as fit the shown
  // size on each axis, and the browser smooths only the rest of the way, so
  // every line keeps one thickness at any size.
  const picture = document.getElementById('screen-picture');
  function enlarge() {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const kx = Math.max(1, Math.floor((box.width * ratio) / picture.width));
    const ky = Math.max(1, Math.floor((box.height * ratio) / picture.height));
    if (canvas.width !== picture.width * kx) canvas.width = picture.width * kx;
    if (canvas.height !== picture.height * ky) canvas.height = picture.height * ky;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }
  new ResizeObserver(enlarge).observe(canvas);
  setShape();

  // The oscilloscope's picture beside the screen, while it is in use.
  function showScope(bytes, width, height) {
    draw(scope, bytes, width, height);
    scope.hidden = false;
  }
  function hideScope() { scope.hidden = true; }

  // Canvas 0 is the trainer's screen, 1 the oscilloscope's picture.
  function showPicture(which, bytes, width, height) {
    if (which === 1) {
      showScope(bytes, width, height);
      return;
    }
    const reshaped = picture.width !== width || picture.height !== height;
    draw(picture, bytes, width, height);
    if (reshaped) setShape();
    enlarge();
    const now = performance.now();
    if (stats.firstFrame === null) {
      stats.firstFrame = now;
      if (location.protocol === 'file:') message.hidden = true;
    }
    stats.frames++;
    if (stats.keyAt !== null) {
      const keyAt = stats.keyAt;
      stats.keyAt = null;
      stats.keyToDraw.push(now - keyAt);
      requestAnimationFrame(() => stats.keyToFrame.push(performance.now() - keyAt));
    }
  }

  // The visible screen's text (the text screen's rows, or the graphics screen
  // in words) for reading at leisure, and in the live region only the lines
  // that changed, so that a reader announces the news, not the whole screen.
  let shownLines = [];
  function showText(text) {
    screenText.textContent = text;
    offerLetters(text);
    const lines = text.split('\n');
    const news = lines.filter((line, i) => line !== shownLines[i])
                      .map((line) => line.replace(/ +/g, ' ').trim()).filter((line) => line);
    shownLines = lines;
    if (news.length) screenNews.textContent = news.join('\n');
  }

  function printLine(line) {
    printed.push(line);
    paper.textContent += line + '\n';
    paper.scrollTop = paper.scrollHeight;
    download.disabled = false;
  }

  // Every line is also kept in the browser's storage as it comes, under this
  // page's session (begun with its first line); leaving the page with lines
  // not yet downloaded asks first.
  let sessionId = `${Date.now()}-${Math.random().toString(36).slice(2, 8)}`;
  let stored = null;
  let sessionStarted = Date.now();
  let downloadedLines = 0;
  function transcriptLine(line) {
    if (!stored) {
      stored = vgStore.begin(sessionId);
      sessionStarted = Date.now();
    }
    const n = transcript.push(line) - 1;
    const id = sessionId;
    stored.then(() => vgStore.add(id, n, line));
    transcriptDownload.disabled = false;
    vgLms.transcriptLine(line);
  }
  let leavingToContinue = false;  // the page reloads to continue a kept session
  window.addEventListener('beforeunload', (e) => {
    if (transcript.length > downloadedLines && !leavingToContinue) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  // A kept session the user chose to continue: the page reloads with its id
  // in the tab's storage, and the trainer replays its lines before it starts
  // (src/main/web_main.cpp). Once the replay is verified the session is this
  // page's own again: its lines are the transcript's first, and the next
  // ones are kept after them.
  const kContinueKey = 'voltagriffin-continue';
  let continuing = sessionStorage.getItem(kContinueKey);
  sessionStorage.removeItem(kContinueKey);
  const askedToContinue = continuing !== null;
  let continuingLines = null;  // read once; the lines, once read
  let continuedLines = [];
  function resumedText() {
    if (!continuingLines) {
      continuingLines = (continuing ? Promise.resolve(continuing) : lmsResumption())
        .then((id) => {
          continuing = id;
          return id ? vgStore.lines(id) : [];
        })
        .then((lines) => {
          continuedLines = lines;
          // None, or gone meanwhile: nothing goes on, and the others are
          // offered now (a visit that continues none offered them at once).
          if (!lines.length && (askedToContinue || vgLms.resuming)) offerKept();
          return lines;
        });
    }
    return continuingLines.then((lines) => jsonLines(lines));
  }
  // In a course's learning system a launch that resumes continues the
  // session left open, without asking (a reload there would end the
  // lesson): the one this browser kept of the launch's exercise, else the
  // one of the system's suspend data, kept here first.
  async function lmsResumption() {
    if (!vgLms.resuming) return null;
    const kept = (await vgStore.undownloaded()).filter((s) => resumable(s.lines));
    const suspended = vgLms.suspendedLines;
    const same = kept.find((s) => suspended.length && s.lines[0] === suspended[0]) ||
                 kept.filter((s) => lastStart(s.lines).exercise === (exercise || null)).at(-1);
    if (same) return same.id;
    if (!suspended.length || !resumable(suspended)) return null;
    const id = `${Date.now()}-resumed`;
    await vgStore.keep(id, suspended);
    return id;
  }
  // Called before the trainer writes its next line.
  function resumed() {
    sessionId = continuing;
    stored = Promise.resolve();
    transcript.splice(0, 0, ...continuedLines);
    transcriptDownload.disabled = false;
    say('The kept session goes on where it was left.');
    offerKept();
  }
  // The kept session stays kept, offered for download again (not to be
  // continued again: it would fail alike).
  const refused = new Set();
  function notResumed(why) {
    refused.add(continuing);
    say(`The kept session cannot be continued (${why}): download it below. A new session starts.`);
    offerKept();
  }
  // Whether the last session of kept lines can go on: it was cut off (no
  // end line) after the student gave it an input.
  function resumable(lines) {
    let input = false;
    for (let i = lines.length - 1; i >= 0; i--) {
      let kind;
      try {
        kind = JSON.parse(lines[i]).event;
      } catch {
        return false;  // not a line the trainer wrote: only its download is offered
      }
      if (kind === 'end') return false;
      if (kind === 'key' || kind === 'mouse') input = true;
      if (kind === 'start') return input;
    }
    return false;
  }

  // The student's name, written in each session's start line: asked for
  // once, before the first session, then kept in the browser's storage for
  // the next visits; the field changes it for the sessions after.
  const kStudentKey = 'voltagriffin-student';
  const studentForm = document.getElementById('student');
  const studentName = document.getElementById('student-name');
  const studentStart = document.getElementById('student-start');
  // Blanks folded, control characters dropped, at most 80 characters.
  const cleanName = (text) => [...text.replace(/[\p{Cc}\p{Cf}]/gu, '').replace(/\s+/gu, ' ').trim()]
                                .slice(0, 80).join('');
  function keptName() {
    try {
      return localStorage.getItem(kStudentKey);
    } catch {
      return null;  // no storage here: asked for at each visit
    }
  }
  function keepName() {
    studentName.value = cleanName(studentName.value);
    try {
      localStorage.setItem(kStudentKey, studentName.value);
    } catch {
      // kept for this visit only
    }
  }
  studentName.value = keptName() || '';
  studentName.addEventListener('change', keepName);
  let asked = keptName() !== null ? Promise.resolve() : null;
  // A learning system names its student.
  if (vgLms.name) {
    studentName.value = cleanName(vgLms.name);
    studentName.disabled = true;
    asked = Promise.resolve();
  }
  function student() {
    if (!asked) {
      asked = new Promise((resolve) => {
        loading.hidden = true;
        studentStart.hidden = false;
        say('Type your name for your session\'s record, then press Enter (or leave it empty).');
        studentName.focus();
        studentForm.onsubmit = (e) => {
          e.preventDefault();
          keepName();
          studentStart.hidden = true;
          message.hidden = true;
          studentForm.onsubmit = (again) => again.preventDefault();
          canvas.focus();
          resolve();
        };
      });
    }
    return asked.then(() => cleanName(studentName.value));
  }
  studentForm.onsubmit = (e) => e.preventDefault();

  // A download's name: NAME-CODE-DATE.jsonl from the last session's start
  // line (the student, the exercise's code or the scenario's name, its
  // date), each reduced to letters and digits of any script, '-' and '_'.
  const fileNamePart = (text) => String(text || '').normalize('NFC')
                                   .replace(/[^\p{L}\p{N}_-]+/gu, '_').replace(/^_+|_+$/g, '')
                                   .slice(0, 40);
  const twoDigits = (n) => String(n).padStart(2, '0');
  // The last start line of `lines` ({} without one).
  function lastStart(lines) {
    for (let i = lines.length - 1; i >= 0; i--) {
      try {
        const e = JSON.parse(lines[i]);
        if (e.event === 'start') return e;
      } catch {
        // not a line of the trainer's
      }
    }
    return {};
  }
  function transcriptName(lines, started) {
    const start = lastStart(lines);
    const day = new Date(started);
    const date = /^\d{4}-\d{2}-\d{2}$/.test(start.date || '') ? start.date
      : `${day.getFullYear()}-${twoDigits(day.getMonth() + 1)}-${twoDigits(day.getDate())}`;
    return `${fileNamePart(start.student) || 'voltagriffin'}-` +
           `${fileNamePart(start.exercise) || fileNamePart(options.scenario) || 'practice'}-${date}.jsonl`;
  }

  // A download from a button: after a click the trainer takes the keys again,
  // after Enter or Space on it the keyboard's user stays on the button.
  function save(event, text, type, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    if (event.detail > 0) canvas.focus();
  }
  // Printed lines end as in the printer file of the other interfaces.
  download.addEventListener('click', (e) => save(e, printed.map((l) => l + '\r\n').join(''),
                                                 'text/plain', 'voltagriffin-printer.txt'));
  // The transcript as JSON Lines, as --transcript writes it.
  const jsonLines = (lines) => lines.map((l) => l + '\n').join('');
  transcriptDownload.addEventListener('click', (e) => {
    save(e, jsonLines(transcript), 'application/jsonl', transcriptName(transcript, sessionStarted));
    downloadedLines = transcript.length;
    vgStore.markDownloaded(sessionId);
  });

  // A session an earlier visit kept and never downloaded (the tab was
  // closed, the page reloaded or the browser stopped): offered for download
  // under the time it began, one after another.
  const kept = document.getElementById('kept');
  const goesOn = (session) => !vgLms.present && !refused.has(session.id) &&
                              resumable(session.lines);
  function offerKept() {
    vgStore.undownloaded(sessionId).then((sessions) => {
      if (!sessions.length) {
        kept.hidden = true;
        return;
      }
      const session = sessions[0];
      const began = new Date(session.started);
      document.getElementById('kept-text').textContent =
          `A session of ${began.toLocaleString()} (${session.lines.length} ` +
          `${session.lines.length === 1 ? 'line' : 'lines'}) was kept but ` +
          'never downloaded.' +
          (goesOn(session) ? ' It can go on where it was left.' : '');
      document.getElementById('kept-download').onclick = (e) => {
        save(e, jsonLines(session.lines), 'application/jsonl',
             transcriptName(session.lines, session.started));
        vgStore.forget(session.id).then(offerKept);
      };
      document.getElementById('kept-discard').onclick = () => vgStore.forget(session.id).then(offerKept);
      const goOn = document.getElementById('kept-continue');
      goOn.hidden = !goesOn(session);
      goOn.onclick = () => {
        // This visit's own session is dropped when it holds no input yet;
        // otherwise it stays kept, and is offered in its turn.
        const idle = !transcript.some((l) => ['key', 'mouse'].includes(JSON.parse(l).event));
        (idle && stored ? stored.then(() => vgStore.forget(sessionId)) : Promise.resolve()).then(() => {
          sessionStorage.setItem(kContinueKey, session.id);
          leavingToContinue = true;
          location.reload();
        });
      };
      kept.hidden = false;
    });
  }
  // A visit that continues a kept session offers the others once it knows
  // whether that one went on.
  if (!askedToContinue && !vgLms.resuming) offerKept();

  // The Hint button, shown while the trainer would take ? for a hint: it
  // hands the trainer ? as the keyboard does, so the hint is recorded and
  // replays like a typed one. The hint page then waits for a key: the
  // trainer's screen takes the focus.
  const hintButton = document.getElementById('hint-button');
  hintButton.addEventListener('click', () => {
    stats.keyAt = performance.now();
    queue({ kind: 1, key: '?', code: 'Slash' });
    canvas.focus();
  });
  function showHintButton(shown) { hintButton.hidden = !shown; }

  function flash() {
    canvas.classList.add('flash');
    setTimeout(() => canvas.classList.remove('flash'), 100);
  }

  function ended(status) {
    showHintButton(false);
    say(status === 0 ? 'You have left the trainer.'
                     : `The trainer stopped (status ${status}).`);
    startAgain.hidden = false;
    startAgain.focus();
    return new Promise((resolve) => {
      startAgain.onclick = () => {
        startAgain.hidden = true;
        message.hidden = true;
        events = [];
        canvas.focus();
        resolve();
      };
    });
  }

  // The first failure is the one that says what went wrong; the program's
  // own abort that follows it adds nothing for the student.
  let failed = false;
  function fail(what) {
    if (failed) return;
    failed = true;
    loading.hidden = true;
    if (location.protocol === 'file:') {
      say('This page must be served by a web server: browsers do not run WebAssembly from a ' +
          'file opened directly. Put this folder on any web server (or run "make serve" and ' +
          'open http://127.0.0.1:8080/).');
    } else {
      say(stats.firstFrame === null
        ? `The trainer could not be loaded (${what}). Check the connection and reload the page.`
        : 'The trainer stopped unexpectedly: download the transcript, then reload the page.');
    }
  }

  // A program that cannot load ends in a rejected promise. Opened from a
  // file, the page cannot fetch its .wasm in most browsers, and they keep
  // that failure from the page: it says so at once, until a first frame
  // shows the browser could after all.
  window.addEventListener('unhandledrejection', (e) => fail(String(e.reason?.message || e.reason)));
  if (location.protocol === 'file:') fail('opened from a file');

  // ---- touch screens: a keypad of the trainer's keys, and taps ----
  // The keypad: digits, Enter, '-', '.', Backspace and Escape, and the
  // letters the current screen offers in brackets ("[T]ext", "[p] to
  // activate printer"). Each button hands its key to the trainer as the
  // keyboard would.
  const touch = window.matchMedia('(pointer: coarse)').matches;
  const keypad = document.getElementById('keypad');
  const keypadLetters = document.getElementById('keypad-letters');
  function keypadButton(label, key, code, name) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    if (name) button.setAttribute('aria-label', name);
    button.addEventListener('click', () => {
      stats.keyAt = performance.now();
      queue({ kind: 1, key, code });
    });
    return button;
  }
  if (touch) {
    const keys = document.getElementById('keypad-keys');
    for (const d of '1234567890') keys.append(keypadButton(d, d, `Digit${d}`));
    keys.append(keypadButton('-', '-', 'Minus'), keypadButton('.', '.', 'Period'),
                keypadButton('\u232b', 'Backspace', 'Backspace', 'Backspace'),
                keypadButton('Esc', 'Escape', 'Escape', 'Escape'),
                keypadButton('Enter', 'Enter', 'Enter'));
    keypad.hidden = false;
    document.body.classList.add('touch');
  }
  let shownLetters = '';
  function offerLetters(text) {
    if (!touch) return;
    const letters = [...new Set([...text.matchAll(/\[([A-Za-z])\]/g)].map((m) => m[1]))].join('');
    if (letters === shownLetters) return;
    shownLetters = letters;
    keypadLetters.replaceChildren(...[...letters].map(
        (c) => keypadButton(c, c, `Key${c.toUpperCase()}`)));
  }

  // A tap on the schematic puts the cursor on the touched cell (the pointer
  // is handed over one cell row higher, since the cursor stands one row
  // below the pointer); a second tap on the same cell selects it. A tap on
  // the text screen is a click where the finger is.
  let tappedCell = null;
  function tap(e) {
    e.preventDefault();  // no mouse events made up from the touch
    canvas.focus();
    const t = e.changedTouches[0];
    const box = canvas.getBoundingClientRect();
    const size = { width: Math.round(box.width), height: Math.round(box.height) };
    const x = t.clientX - box.left, y = t.clientY - box.top;
    // The release a moment after the press, as a finger's would come, so
    // that the trainer sees the button held.
    const click = (at) => {
      queue(Object.assign({ kind: 2 }, at, size));
      queue(Object.assign({ kind: 3, button: 0, down: true }, at, size));
      setTimeout(() => queue(Object.assign({ kind: 3, button: 0, down: false }, at, size)), 100);
    };
    if (picture.height !== 350) {
      click({ x: Math.floor(x), y: Math.floor(y) });
      return;
    }
    const px = (x * 640) / box.width, py = (y * 350) / box.height;
    const cell = `${Math.floor(px / 40)},${Math.floor(py / 28)}`;
    const at = { x: Math.floor(x), y: Math.max(0, Math.floor(y - (28 * box.height) / 350)) };
    if (cell === tappedCell) {
      click(at);
      tappedCell = null;
    } else {
      queue(Object.assign({ kind: 2 }, at, size));
      tappedCell = cell;
    }
  }
  if (options.mouse) canvas.addEventListener('touchend', tap);
  canvas.addEventListener('touchstart', (e) => e.preventDefault());

  // Installed as an app and opened again without the server: the service
  // worker keeps the page's files.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }

  canvas.focus();
  return { options, stats, takeEvent: () => events.shift(), waitForEvent, showPicture, hideScope,
           showText, printLine, transcriptLine, flash, showHint, showWarning, showHintButton,
           ended, fail, instantiateWasm, say, scenarioText, resumedText, resumed, notResumed, student,
           gradesWanted: () => vgLms.present, graded: (grade) => vgLms.graded(grade) };
})();

var Module = {
  instantiateWasm: vgPage.instantiateWasm,
  onAbort: (what) => vgPage.fail(what),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
