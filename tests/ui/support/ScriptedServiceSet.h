#pragma once

#include "platform/toolkit/services/Services.h"
#include "tests/doubles/ScriptedServices.h"

#include <functional>

// Scripted boxes that also let a test look at the window while a notice is up.
class ObservedDialogs : public ScriptedDialogService {
public:
    bool messageOk(const QString &text) override
    {
        if (whileNotice)
            whileNotice();
        return ScriptedDialogService::messageOk(text);
    }
    std::function<void()> whileNotice;
};

// The scripted services a test window runs with; every answer scripted, every text recorded.
struct ScriptedServiceSet {
    Services services() { return Services{dialogs, clipboard, cursor, screens}; }

    ObservedDialogs dialogs;
    ScriptedClipboardService clipboard;
    ScriptedCursorService cursor;
    ScriptedScreenService screens;
};
