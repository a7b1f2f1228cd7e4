#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// A command: buttons, menu items and keys execute it, never its handler directly.
class TAction : public QObject {
    Q_OBJECT
public:
    TAction(const QString &name, const QString &text, QObject *parent);

    QString text() const { return text_; }
    // Runs the execute handler; returns whether there was one.
    bool execute();

    std::function<void()> onExecute;

private:
    QString text_;
};

// The window's command set, found by name.
class TActionList : public QObject {
    Q_OBJECT
public:
    explicit TActionList(QObject *parent = nullptr) : QObject(parent) {}

    TAction *add(const QString &name, const QString &text);
    TAction *find(const QString &name) const;
    const QList<TAction *> &actions() const { return actions_; }

private:
    QList<TAction *> actions_;
};
