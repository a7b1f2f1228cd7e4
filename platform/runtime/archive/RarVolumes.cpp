#include "RarVolumes.h"

#include "platform/runtime/files/FileNames.h"

#include <QRegularExpression>
#include <sys/stat.h>

namespace archives {
namespace {

bool isFile(const QString &path)
{
    struct stat info {};
    return ::stat(FileNames::toBytes(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Adds the volumes that `nameOf` gives for 0, 1, 2, ... while their files exist.
template <typename NameOf> void appendWhileFound(QStringList &volumes, NameOf nameOf)
{
    for (int n = 0;; ++n) {
        const QString volume = nameOf(n);
        if (!isFile(volume))
            return;
        volumes << volume;
    }
}

} // namespace

QStringList rarVolumeSet(const QString &firstVolume)
{
    static const QRegularExpression numbered(QStringLiteral("^(.*\\.part)(\\d+)(\\.rar)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression oldStyle(QStringLiteral("^(.*\\.)(rar)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList volumes{firstVolume};
    if (const auto match = numbered.match(firstVolume); match.hasMatch()) {
        if (match.captured(2).toInt() != 1)
            return {};
        const qsizetype width = match.captured(2).size();
        appendWhileFound(volumes, [&](int n) {
            return match.captured(1) + QString::number(n + 2).rightJustified(width, u'0') +
                   match.captured(3);
        });
    } else if (const auto old = oldStyle.match(firstVolume); old.hasMatch()) {
        // The letter follows the case of the first volume's ending: .RAR, .R00.
        const QChar r = old.captured(2).front();
        appendWhileFound(volumes, [&](int n) {
            return old.captured(1) + r + QString::number(n).rightJustified(2, u'0');
        });
    } else {
        return {};
    }
    return volumes;
}

} // namespace archives
