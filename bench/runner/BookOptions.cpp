#include "BookOptions.h"

#include "collection/Collection.h"
#include "tests/doubles/NamedControl.h"
#include "ui/MainWindow.h"

#include <QAction>

namespace {
// Removes "NAME VALUE" from the arguments; false when NAME is there without a value.
bool takeValue(QStringList &arguments, const QString &name, QString &value)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= arguments.size())
        return false;
    value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return true;
}
} // namespace

bool BookOptions::take(QStringList &arguments)
{
    QString go;
    if (!takeValue(arguments, QStringLiteral("--order"), order) ||
        !takeValue(arguments, QStringLiteral("--go"), go))
        return false;
    if (!order.isEmpty() && order != QLatin1String("stored") && order != QLatin1String("name"))
        return false;
    bool valid = true;
    if (!go.isEmpty())
        this->go = go.toInt(&valid);
    return valid && (go.isEmpty() || this->go >= 0);
}

void BookOptions::chooseOrder(MainWindow &form) const
{
    if (!order.isEmpty())
        namedControl<QAction>(form,
                              order == QLatin1String("name") ? "acOrderName" : "acOrderStored")
            .trigger();
}

void BookOptions::goAndClose(MainWindow &form) const
{
    if (go < 0)
        return;
    form.collection().setCurrentIndex(go);
    form.close();
}
