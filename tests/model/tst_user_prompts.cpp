// The prompts seam when the program has installed nothing: it must never answer for the user.
#include "recording_prompts.h"
#include "test_main.h"
#include "user_prompts.h"

using namespace fieldsmith;

class TestUserPrompts : public QObject {
    Q_OBJECT
private slots:
    void uninstalledQuestionDeclines_data();
    void uninstalledQuestionDeclines();
    void uninstalledFileDialogsChooseNothing();
    void installedPromptsAnswerUntilRemoved();
};

void TestUserPrompts::uninstalledQuestionDeclines_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("answer");
    // The discard question, the close question, and one that offers nothing to choose.
    QTest::newRow("OK, Cancel") << QStringList{"OK", "Cancel"} << 1;
    QTest::newRow("保存, 关闭, 取消") << QStringList{"保存", "关闭", "取消"} << 2;
    QTest::newRow("no buttons") << QStringList{} << -1;
}

void TestUserPrompts::uninstalledQuestionDeclines()
{
    QFETCH(QStringList, buttons);
    QFETCH(int, answer);
    QTest::ignoreMessage(QtWarningMsg, "fieldsmith: no UserPrompts installed for \"Warning\"");
    const int chosen = prompts().question(nullptr, "Warning", "The application\nDo you want to discard your changes?",
                                          buttons);
    QCOMPARE(chosen, answer);
}

void TestUserPrompts::uninstalledFileDialogsChooseNothing()
{
    QTest::ignoreMessage(QtWarningMsg, "fieldsmith: no UserPrompts installed for \"Open\"");
    QCOMPARE(prompts().openFileName(nullptr, "Open", QString(), "*.txt"), QString());
    QTest::ignoreMessage(QtWarningMsg, "fieldsmith: no UserPrompts installed for \"Save\"");
    QCOMPARE(prompts().saveFileName(nullptr, "Save", QString(), "*.txt"), QString());
}

void TestUserPrompts::installedPromptsAnswerUntilRemoved()
{
    {
        RecordingPrompts recorder;
        recorder.answers.enqueue(0);
        QCOMPARE(prompts().question(nullptr, "Warning", "text", {"OK", "Cancel"}), 0);
        QCOMPARE(recorder.log(), QStringList{"question|Warning|text"});
    }
    // The recorder put back what was there before it: nothing, so the question declines again.
    QTest::ignoreMessage(QtWarningMsg, "fieldsmith: no UserPrompts installed for \"Warning\"");
    QCOMPARE(prompts().question(nullptr, "Warning", "text", {"OK", "Cancel"}), 1);
}

FIELDSMITH_TEST_MAIN(TestUserPrompts)
#include "tst_user_prompts.moc"
