#pragma once

#include <QDialog>

namespace Ui {
class About;
}

// The program's logo, identification, version and the release notes of this version.
class About : public QDialog {
    Q_OBJECT

public:
    explicit About(QWidget *parent = nullptr);
    ~About() override;

    Ui::About *form() const { return ui; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void showReleaseNotes();
    void showVersion();

    Ui::About *ui;
};
