#!/usr/bin/env python3
"""Every text the program shows goes through the catalogues, and the catalogues are complete.

usage: check_translations.py <lupdate> <source root>

Fails when
  - a catalogue (src/translations/tavix_*.ts) has an entry left unfinished, vanished or obsolete,
    or an empty translation;
  - a catalogue is out of step with the code: lupdate run over a copy changes it (a text added,
    changed or removed without scripts/translations);
  - a QML file binds a shown property (text, title, label, Accessible.name, ToolTip.text, ...)
    to a string literal outside qsTr();
  - C++ makes a QString from a literal that reads as words (a space, or a capital letter then
    small ones) outside tr()/translate(), unless it is an SQL statement or ALLOWED lists it. Plain char literals are not
    looked at: tables of shown texts mark theirs with QT_TRANSLATE_NOOP.
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# C++ literals that read as words but are never shown as ours: (file under src/, literal).
ALLOWED = {
    # Console lines and the details they carry (written to standard error, not the window).
    ("app/app.cpp", "no OpenGL context can be created, so video cannot be shown"),
    ("app/app.cpp", "tavix: could not register the %1: %2"),
    ("player/media_engine.cpp", "libmpv could not create a player"),
    ("player/media_engine.cpp", "libmpv client API %1.%2 does not match the expected %3.x"),
    ("player/mpv_core.cpp", "libmpv could not create a player"),
    ("services/preference_store.cpp", "it holds binary data"),
    ("services/preference_store.cpp", "it was cut short"),
    ("services/preference_store.cpp", "it is not UTF-8 text"),
    ("services/preference_store.cpp", "the preferences file %1 cannot be read"),
    ("services/preference_store.cpp", "it is not in the expected format"),
    ("services/preference_store.cpp", "it holds values of the wrong kind under %1"),
    ("services/preference_store.cpp", "tavix: the preferences file %1 is damaged (%2); no copy of it could "),
    ("services/preference_store.cpp", "tavix: the preferences file %1 is damaged (%2); a copy of it is kept as "),
    ("player/media_controls.cpp", "there is no session bus"),
    ("player/media_controls.cpp", "the object %1 is taken"),
    ("player/media_controls.cpp", "the names %1 and %2 are taken"),
    # `tavix-player --version`: name, version and build number, a format only.
    ("app/package_info.cpp", "%1 %2 (build %3)"),
    # Names of things: the style, fonts, D-Bus methods, JSON's words for numbers.
    ("app/app.cpp", "Material"),
    ("ui/theme.h", "Inter"),
    ("ui/theme.h", "Material Icons"),
    ("player/wake_lock.cpp", "Inhibit"),
    # The media controls' property names and values, and the program's name there, as the
    # desktop's MPRIS interface spells them (the desktop shows them in its own words).
    ("player/media_controls.cpp", "Metadata"),
    ("player/media_controls.cpp", "Volume"),
    ("player/media_controls.cpp", "Stopped"),
    ("player/media_controls.cpp", "Paused"),
    ("player/media_controls.cpp", "Playing"),
    ("player/mpris.h", "TAVIX IPTV Player"),
    ("core/panel_records.cpp", "NaN"),
    ("core/panel_records.cpp", "Infinity"),
    ("core/panel_records.cpp", "-Infinity"),
    # The language chooser names each language in that language, whatever the language in force.
    ("services/translation.h", "English"),
    ("services/translation.h", "Bosanski / Hrvatski / Srpski"),
    ("services/translation.h", "Deutsch"),
    ("services/translation.h", "Slovenščina"),
    ("services/translation.h", "Italiano"),
    # Reminders: console lines about their file, the notification service's method, and the
    # short guide's day and time, a format only.
    ("services/reminders.cpp", "Reminders file damaged; set aside as %1"),
    ("services/reminders.cpp", "Reminders file damaged and could not be set aside"),
    ("services/reminders.cpp", "Reminders could not be written"),
    ("services/reminders.cpp", "Notify"),
    ("screens/live_tv/guide_rules.cpp", "dd.MM. HH:mm"),
    # Recordings' file names: the time in them and a part's name, the same in every language.
    ("player/recorder.cpp", "yyyy-MM-dd HH-mm"),
    ("player/recorder.cpp", "%1 part %2.ts"),
}

# QML properties that put their value on screen or before a screen reader.
SHOWN = (r"text|title|subtitle|label|hint|placeholderText|emptyText|displayText|"
         r"Accessible\.name|Accessible\.description|ToolTip\.text")
QML_BINDING = re.compile(r"^\s*(?:" + SHOWN + r")\s*:\s*(.*)$")
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
GLYPHS = re.compile(r"^(?:\\u[0-9a-fA-F]{4})*$")  # icon font code points
QSTR = re.compile(r'\bqsTr(?:anslate)?\s*\((?:\s*"(?:[^"\\]|\\.)*"\s*,)?\s*"(?:[^"\\]|\\.)*"')

CPP_LITERAL = re.compile(
    r'\b(QStringLiteral|QLatin1String|QLatin1StringView|QStringView|'
    r'QString(?:::from(?:Utf8|Latin1|Utf16))?|u)\s*\(?\s*"((?:[^"\\]|\\.)*)"')
WORDS = re.compile(r"[A-Za-z]{2,}.*\s.*[A-Za-z]|^[A-Z][a-z]+$|^-?[A-Z][a-z]+[^A-Z]*$")
IDENTIFIER = re.compile(r"^[A-Z][a-z]+(?:[A-Z][a-z]*)+$")  # LoginScreen, SeriesDetailsScreen
# SQL statements go to the database, never to the screen.
SQL = re.compile(r"^(?:SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|PRAGMA)\b")
LOG_LINE = re.compile(r"\b(qDebug|qInfo|qWarning|qCritical|qFatal|qC(Debug|Info|Warning|Critical)|"
                      r"fprintf|printf|Q_ASSERT|Q_ASSERT_X|QML_UNCREATABLE|QML_NAMED_ELEMENT)\b")


def check_catalogues(folder, problems):
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".ts"):
            continue
        root = ET.parse(os.path.join(folder, name)).getroot()
        for context in root.iter("context"):
            for message in context.iter("message"):
                source = message.findtext("source")
                translation = message.find("translation")
                kind = translation.get("type") if translation is not None else "missing"
                where = f"{name}: {context.findtext('name')}: {source!r}"
                if kind in ("unfinished", "vanished", "obsolete", "missing"):
                    problems.append(f"{where} is {kind}")
                elif message.get("numerus") != "yes" and not (translation.text or "").strip():
                    problems.append(f"{where} has an empty translation")


def check_in_step(lupdate, root, problems):
    folder = os.path.join(root, "src", "translations")
    with tempfile.TemporaryDirectory() as copy:
        for name in os.listdir(folder):
            shutil.copy(os.path.join(folder, name), copy)
        run = subprocess.run(["bash", os.path.join(root, "scripts", "translations"), copy],
                             env={**os.environ, "LUPDATE": lupdate},
                             capture_output=True, text=True)
        if run.returncode != 0:
            problems.append(f"lupdate failed: {run.stderr.strip()}")
            return
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                kept = f.read().splitlines()
            with open(os.path.join(copy, name), encoding="utf-8") as f:
                fresh = f.read().splitlines()
            if kept != fresh:
                diff = "\n".join(list(difflib.unified_diff(kept, fresh, name, "lupdate", lineterm=""))[:40])
                problems.append(f"{name} is out of step with the code (run scripts/translations):\n{diff}")


def source_files(root, suffixes):
    src = os.path.join(root, "src")
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith(suffixes):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, src), path


def check_qml(root, problems):
    for rel, path in source_files(root, (".qml",)):
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines):
            match = QML_BINDING.match(line)
            if not match:
                continue
            expression = match.group(1)
            # A binding goes on over lines that continue a conditional or a sum.
            following = number + 1
            while following < len(lines) and re.match(r"^\s*[?:+]", lines[following]) \
                    and not QML_BINDING.match(lines[following]):
                expression += " " + lines[following]
                following += 1
            rest = QSTR.sub("", expression)
            for literal in STRING.findall(rest):
                if re.search(r"[A-Za-z]", literal) and not GLYPHS.match(literal):
                    problems.append(f"src/{rel}:{number + 1}: \"{literal}\" is shown without qsTr()")


def check_cpp(root, problems):
    for rel, path in source_files(root, (".cpp", ".h")):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        # Whole statements, so that a log call over several lines is seen as one.
        for number, line in enumerate(text.splitlines()):
            stripped = line.strip()
            if stripped.startswith(("//", "#include", "*")) or LOG_LINE.search(line):
                continue
            for _, literal in CPP_LITERAL.findall(line):
                if not WORDS.search(literal) or IDENTIFIER.match(literal) or SQL.match(literal):
                    continue
                if (rel, literal) in ALLOWED:
                    continue
                problems.append(f"src/{rel}:{number + 1}: \"{literal}\" is shown without tr()")


def main():
    lupdate, root = sys.argv[1], sys.argv[2]
    problems = []
    check_catalogues(os.path.join(root, "src", "translations"), problems)
    check_in_step(lupdate, root, problems)
    check_qml(root, problems)
    check_cpp(root, problems)
    for problem in problems:
        print(problem)
    print(f"{len(problems)} problem(s)" if problems else "catalogues complete, every shown text translated")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
