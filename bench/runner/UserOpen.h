#pragma once

#include <QString>

class Runner;

// Opens an absolute path the way a user would: a folder through the folder dialog, as a drop of
// a folder would be refused; anything else is dropped on the view. Returns false when the view
// refused the drop. Runs inside the caller's event handler.
bool openAsUser(Runner &runner, const QString &path);
