#pragma once

#include <QByteArrayView>
#include <QStringList>

// The local file paths of a text/uri-list (what a drop from a file manager carries), in their
// order. The percent escapes are decoded to bytes and the bytes to text by FileNames, so a
// name that is not UTF-8 arrives as the same file; QUrl would turn its odd bytes into U+FFFD.
// Comment lines and URIs of other schemes or of other hosts are skipped.
QStringList localPathsOfUriList(QByteArrayView list);
