#pragma once

#include <QString>

class ScriptedDialogService;
class ImageView;

// The runner's output: one "key: value" line each, UTF-8, on standard output.
namespace Report {

void line(const char *key, const QString &value);
void line(const char *key, long long value);

// "shown: WxH", or "shown: empty" when the view holds no picture.
void shown(const ImageView &viewer);

// Every notice and error box text in order; a line break in a text is written as \n.
void boxes(const ScriptedDialogService &dialogs);

// Each file below the folder, relative to it, in name order; nothing when there is no folder.
void tempFiles(const QString &tempDir);

void timeMs(double milliseconds);

} // namespace Report
