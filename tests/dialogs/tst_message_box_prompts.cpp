/*
 * Opens real modal message boxes and answers them from inside their own event loops. Each test
 * first queues a handler through whenBoxOpens and then makes the blocking prompt call. The handler
 * runs during that call, copies what the box shows into locals of the test and clicks a button.
 * Checks on those locals come after the prompt has returned, and are skipped if the handler has
 * already failed.
 */
#include "message_box_prompts.h"

#include "test_main.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>

// The real prompts, driven through the message box they open.
class TestMessageBoxPrompts : public QObject {
    Q_OBJECT

private:
    // Runs `handle` on the message box once it is open (inside its own event loop; the box is
    // looked for every 10 ms for up to 5 s). A failed check returns from the handler before the box
    // is answered, so whatever is still open is closed here: the modal call returns at once and
    // the test reports the failure instead of waiting for CTest's limit.
    static void whenBoxOpens(std::function<void(QMessageBox *)> handle, int delayMs = 0, int triesLeft = 500)
    {
        // The timer has to be queued before the prompt is called, because the prompt blocks and
        // only its event loop can then fire it. The first look comes after delayMs, 0 by default,
        // and later ones 10 ms apart: 500 retries make the 5 s.
        QTimer::singleShot(delayMs, [handle, triesLeft] {
            // The QPointer turns null if the handler's click leads to the box being destroyed, so
            // the check after the handler never touches a dead widget.
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal && triesLeft > 0) {
                whenBoxOpens(handle, 10, triesLeft - 1);
                return;
            }
            // QVERIFY2 fails by returning from the function it stands in. The inner lambda
            // confines that return, so the closing code below still runs after a failed check.
            [&] {
                auto *box = qobject_cast<QMessageBox *>(modal.data());
                QVERIFY2(box, "no message box open");
                handle(box);
            }();
            // An answered box is hidden by now, so a visible one was not answered. The extra
            // failure is added only when none was reported yet, which keeps the first message as
            // the cause.
            if (modal && modal->isVisible()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal.data()))
                    dialog->done(-1);
                else
                    modal->close();
                if (!QTest::currentTestFailed())
                    QTest::qFail("the message box was left open", __FILE__, __LINE__);
            }
        });
    }

    static QList<QAbstractButton *> leftToRight(QMessageBox *box)
    {
        QList<QAbstractButton *> buttons = box->buttons();
        std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton *a, QAbstractButton *b) {
            // Button positions are relative to their direct parent, so both are mapped to the box
            // before their x values are compared.
            return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
        });
        return buttons;
    }

private slots:
    void questionKeepsOrderAndCannotBeEscaped_data();
    void questionKeepsOrderAndCannotBeEscaped();
    void messagesShowTheirKind_data();
    void messagesShowTheirKind();
};

void TestMessageBoxPrompts::questionKeepsOrderAndCannotBeEscaped_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("choice");
    // The choice is a zero-based index into the labels, counted from the left: 1 in this row means
    // the second label.
    QTest::newRow("two, second") << QStringList{"确定", "取消"} << 1;
    QTest::newRow("three, first") << QStringList{"Save", "Close", "Cancel"} << 0;
    QTest::newRow("three, last") << QStringList{"保存", "关闭", "取消"} << 2;
}

void TestMessageBoxPrompts::questionKeepsOrderAndCannotBeEscaped()
{
    QFETCH(QStringList, buttons);
    QFETCH(int, choice);
    fieldsmith::MessageBoxPrompts prompts;
    QStringList shownOrder;
    bool stayedAfterEscape = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    whenBoxOpens([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // Both ways of dismissing the box without a button are tried, and pending events are
        // handled before visibility is read, so a delayed hide would be noticed too.
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        QCoreApplication::processEvents();
        stayedAfterEscape = box->isVisible();
        const QList<QAbstractButton *> ordered = leftToRight(box);
        for (QAbstractButton *b : ordered)
            shownOrder << b->text();
        // The click comes last because it ends the modal call; everything the test needs from the
        // box has been copied by then.
        ordered.at(choice)->click();
    });
    const int answer = prompts.question(nullptr, "Warning", "The application\nDo you want to discard your changes?",
                                        buttons);
    if (QTest::currentTestFailed())
        return;  // the handler's failure is reported and its box closed

    // The same index serves for the click and the answer, so this holds only if the returned
    // number follows the order of the passed labels.
    QCOMPARE(answer, choice);
    QCOMPARE(shownOrder, buttons);
    QVERIFY(stayedAfterEscape);
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(title, QStringLiteral("Warning"));
    QCOMPARE(text, QStringLiteral("The application\nDo you want to discard your changes?"));
}

void TestMessageBoxPrompts::messagesShowTheirKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::newRow("warning") << 0 << int(QMessageBox::Warning);
    QTest::newRow("critical") << 1 << int(QMessageBox::Critical);
    QTest::newRow("information") << 2 << int(QMessageBox::Information);
}

void TestMessageBoxPrompts::messagesShowTheirKind()
{
    QFETCH(int, kind);
    QFETCH(int, icon);
    fieldsmith::MessageBoxPrompts prompts;
    // No QMessageBox::Icon has the value -1, so an icon that was never read cannot match a row.
    int shownIcon = -1;
    QString title, text;
    whenBoxOpens([&](QMessageBox *box) {
        shownIcon = box->icon();
        title = box->windowTitle();
        text = box->text();
        box->buttons().first()->click();
    });
    switch (kind) {
    case 0: prompts.warning(nullptr, "错误", "Open error"); break;
    case 1: prompts.critical(nullptr, "错误", "Open error"); break;
    default: prompts.information(nullptr, "错误", "Open error"); break;
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shownIcon, icon);
    QCOMPARE(title, QStringLiteral("错误"));
    QCOMPARE(text, QStringLiteral("Open error"));
}

FIELDSMITH_TEST_MAIN(TestMessageBoxPrompts)
#include "tst_message_box_prompts.moc"
