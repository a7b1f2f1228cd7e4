#include "Application.h"

#include "platform/runtime/files/FileNames.h"
#include "platform/system/ClipboardKeeper.h"
#include "platform/system/TerminationSignals.h"
#include "platform/toolkit/StartSteps.h"
#include "platform/toolkit/Style.h"
#include "platform/toolkit/Translations.h"
#include "platform/toolkit/WindowClosing.h"
#include "platform/toolkit/services/QtServices.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "view/PicturesAhead.h"
#include "widgets/ImageView.h"

#include <QApplication>

int runApplication(int &argc, char **argv)
{
    // The program finds windows by their titles on the X server, so it asks for X11.
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    const QStringList arguments = FileNames::arguments(argc, argv);
    QApplication application(argc, argv);
    StartSteps::mark("application");
    // The first picture is decoded while the window is being set up. Not before the application
    // exists: a decode then races Qt's own start over its plugin paths, and the start can hang.
    decodeStartPictureAhead(arguments);
    QApplication::setApplicationName(QStringLiteral("Sorabel"));
    QApplication::setDesktopFileName(QLatin1String(desktopEntryId));
    QApplication::setWindowIcon(QPixmap::fromImage(programPicture()));
    applySharedStyle(application);
    installJapaneseToolkitTexts();

    QtDialogService dialogs;
    QtClipboardService clipboard;
    QtCursorService cursor;
    QtScreenService screens;
    const FailureBoxes failureBoxes(dialogs);

    MainWindow window(Services{dialogs, clipboard, cursor, screens});
    StartSteps::mark("window");
    if (auto *view = window.findChild<ImageView *>()) {
        StartSteps::markFirstPaint(*view, "first-paint", [] { return true; });
        StartSteps::markFirstPaint(*view, "painted",
                                   [view] { return !view->pictureSize().isEmpty(); });
    }
    window.setCommandLine(arguments);
    dialogs.setOwner(&window);
    // Not owned by the main window: a window manager that minimises a window's transients with it
    // (and offers to minimise the About window whatever it asks) would otherwise hide both.
    AboutDialog about(window.places());
    QObject::connect(&window, &MainWindow::aboutRequested, &about, &AboutDialog::showAbout);
    // Qt's own quit on the last window's close is called off when another window shows up
    // before it is carried out (a box that a timer or a late result opens), and a program
    // without a main window would then run on, holding the instance lock.
    QObject::connect(&window, &MainWindow::closed, &application, [] { QCoreApplication::exit(0); });

    // A close request from another instance, a logout and `kill` all end the program as the
    // close box does, with the settings written.
    WindowClosing closing(window);
    const TerminationSignals ending([&closing] { closing.closeWindow(); });

    window.show();
    const int exitCode = application.exec();
    keepOwnClipboardAfterExit(window.places().clipboardKeeper);
    return exitCode;
}
