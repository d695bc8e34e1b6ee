/*
 * Edits a vehicle profile: single figures in spin boxes and driving cases in a table, with the
 * distances that follow from them beside each case. The widgets are the only store; profile()
 * reads them back and names the first problem. User edits lead to refresh(), which recomputes the
 * table, enables or disables the buttons and emits profileEdited(). The flag filling_ keeps the
 * code's own writes from starting refresh() again. Loading, saving, generating and checking are
 * only requested by signal, and the results of a check come back through showFindings().
 */
#include "vehicle_dialog.h"

#include "vehicle_fields.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fieldsmith {

namespace {

// The widest values the vehicle file accepts; the file's own checks decide the rest.
constexpr double kLength = 100000;
// In seconds, where the limit above is in millimetres.
constexpr double kTime = 60;

// Written in the C locale because profile() reads the cells back in it; a decimal comma would not
// parse.
QString number(double v) { return QLocale::c().toString(v, 'g', 12); }

// For the computed columns, which are not read back: 1234.6 shows as 1235.
QString mm(double v) { return QString::number(v, 'f', 0); }

} // namespace

VehicleDialog::VehicleDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VehicleDialog"));
    // A dock beside the view: first what acts on the design (Generate, Check) and the problems
    // found, then the vehicle's file, its figures one box under the other and its cases with their
    // stopping distances.
    auto *top = new QVBoxLayout;
    auto *figures = new QVBoxLayout;
    vehicleBox_ = new QGroupBox(this);
    vehicleBox_->setLayout(new QFormLayout);
    // The key is the link between a field, its label and its value. setProfile(), profile() and
    // retranslateUi() look it up without a null check, so a key must be the same in all of them.
    addField(vehicleBox_, QStringLiteral("vehicle.front"), 0, kLength, 0);
    addField(vehicleBox_, QStringLiteral("vehicle.left"), 0, kLength, 0);
    addField(vehicleBox_, QStringLiteral("vehicle.right"), 0, kLength, 0);
    addField(vehicleBox_, QStringLiteral("vehicle.wheelbase"), 0, kLength, 0);
    addField(vehicleBox_, QStringLiteral("vehicle.deceleration"), 0, 100000, 0);
    addField(vehicleBox_, QStringLiteral("vehicle.controlResponseTime"), 0, kTime, 3);
    scannerBox_ = new QGroupBox(this);
    scannerBox_->setLayout(new QFormLayout);
    addField(scannerBox_, QStringLiteral("scanner.responseTime"), 0, kTime, 3);
    addField(scannerBox_, QStringLiteral("caseChannel.speedUnit"), 0, 1000, 2);
    supplementsBox_ = new QGroupBox(this);
    supplementsBox_->setLayout(new QFormLayout);
    addField(supplementsBox_, QStringLiteral("supplements.measurement"), 0, kLength, 0);
    addField(supplementsBox_, QStringLiteral("supplements.reflector"), 0, kLength, 0);
    addField(supplementsBox_, QStringLiteral("supplements.ground"), 0, kLength, 0);
    addField(supplementsBox_, QStringLiteral("supplements.side"), 0, kLength, 0);
    warningBox_ = new QGroupBox(this);
    warningBox_->setLayout(new QFormLayout);
    addField(warningBox_, QStringLiteral("warning.out2LeadTime"), 0, kTime, 2);
    addField(warningBox_, QStringLiteral("warning.out3LeadTime"), 0, kTime, 2);
    for (QGroupBox *box : {vehicleBox_, scannerBox_, supplementsBox_, warningBox_})
        figures->addWidget(box);
    top->addLayout(figures);

    auto *right = top;
    casesBox_ = new QGroupBox(this);
    auto *casesLayout = new QVBoxLayout(casesBox_);
    // Starts without rows; setProfile() fills it at the end of the constructor.
    cases_ = new QTableWidget(0, ColumnCount, casesBox_);
    cases_->setObjectName(QStringLiteral("VehicleCasesTable"));
    cases_->verticalHeader()->hide();
    cases_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cases_->setSelectionBehavior(QAbstractItemView::SelectRows);
    cases_->setMinimumHeight(190);
    casesLayout->addWidget(cases_);
    auto *caseButtons = new QHBoxLayout;
    addCase_ = new QPushButton(casesBox_);
    removeCase_ = new QPushButton(casesBox_);
    caseButtons->addWidget(addCase_);
    caseButtons->addWidget(removeCase_);
    caseButtons->addStretch();
    casesLayout->addLayout(caseButtons);
    problem_ = new QLabel(casesBox_);
    problem_->setObjectName(QStringLiteral("VehicleProblem"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    problem_->setWordWrap(true);
    casesLayout->addWidget(problem_);
    right->addWidget(casesBox_, 3);

    findingsBox_ = new QGroupBox(this);
    auto *findingsLayout = new QVBoxLayout(findingsBox_);
    summary_ = new QLabel(findingsBox_);
    summary_->setWordWrap(true);
    findingsLayout->addWidget(summary_);
    findings_ = new QListWidget(findingsBox_);
    findings_->setObjectName(QStringLiteral("VehicleFindings"));
    findings_->setMinimumHeight(90);
    findingsLayout->addWidget(findings_);

    disclaimer_ = new QLabel(this);
    disclaimer_->setWordWrap(true);
    right->addWidget(disclaimer_);

    // The file's buttons on one row, the design's on the next: a narrow dock takes both.
    auto *fileButtons = new QHBoxLayout;
    auto *buttons = new QHBoxLayout;
    load_ = new QPushButton(this);
    save_ = new QPushButton(this);
    generate_ = new QPushButton(this);
    check_ = new QPushButton(this);
    close_ = new QPushButton(this);
    for (QPushButton *b : {load_, save_})
        fileButtons->addWidget(b);
    fileButtons->addStretch();
    buttons->addStretch();
    for (QPushButton *b : {generate_, check_, close_})
        buttons->addWidget(b);
    // Inserted in front of what the layout already holds. From top to bottom the dock then has the
    // design's buttons, the findings, the file buttons, the figures, the cases and the disclaimer.
    top->insertLayout(0, buttons);
    top->insertWidget(1, findingsBox_, 1);
    top->insertLayout(2, fileButtons);

    setLayout(top);

    connect(load_, &QPushButton::clicked, this, &VehicleDialog::loadRequested);
    connect(save_, &QPushButton::clicked, this, &VehicleDialog::saveRequested);
    connect(generate_, &QPushButton::clicked, this, &VehicleDialog::generateRequested);
    connect(check_, &QPushButton::clicked, this, &VehicleDialog::checkRequested);
    // Rejected whether shown as a window of its own or inside a dock.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(addCase_, &QPushButton::clicked, this, [this] {
        // The next group no case names, the speeds on from the last case.
        VehicleCase c;
        QString ignored;
        // The problem is ignored, so a case can be added while another row is still wrong.
        const VehicleProfile p = profile(&ignored);
        for (const VehicleCase &other : p.cases) {
            c.group = std::max(c.group, other.group + 1);
            c.speedMin = std::max(c.speedMin, other.speedMax);
        }
        // The group offered stops at 63. If the last case is group 4 up to 500 mm/s, and no row or
        // default is higher, the new row gets group 5 and speeds 500 to 500.
        c.group = std::min(c.group, 63);
        c.speedMax = c.speedMin;
        addCaseRow(c);
        // Needed because addCaseRow() keeps the table's change signals from doing it.
        refresh();
    });
    connect(removeCase_, &QPushButton::clicked, this, [this] {
        const int row = cases_->currentRow();
        // The row is -1 when no cell is current. Removing a row sends no itemChanged, hence the
        // explicit refresh().
        if (row >= 0) {
            cases_->removeRow(row);
            refresh();
        }
    });
    connect(cases_, &QTableWidget::itemChanged, this, [this] { refresh(); });
    connect(findings_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list loses its current item, which is no choice by the user.
        if (row >= 0)
            emit findingChosen(row);
    });

    retranslateUi();
    // Comes last because refresh() at its end needs the table, the problem label and the buttons
    // to exist.
    setProfile(exampleVehicleProfile());
}

QDoubleSpinBox *VehicleDialog::addField(QGroupBox *box, const QString &key, double low, double high, int decimals)
{
    auto *spin = new QDoubleSpinBox(box);
    spin->setObjectName(key);
    // Range and decimals are set before the connection below, so building a field never starts
    // refresh() while other widgets are missing.
    spin->setRange(low, high);
    spin->setDecimals(decimals);
    // A decimal point in every language, as in the table's cells.
    spin->setLocale(QLocale::c());
    auto *label = new QLabel(box);
    auto *form = static_cast<QFormLayout *>(box->layout());
    // In a narrow dock a field goes under its label.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->addRow(label, spin);
    fields_.insert(key, spin);
    labels_.insert(key, label);
    connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { refresh(); });
    return spin;
}

// Appends one row, with the editable cells from `c` and the computed ones empty. The caller must
// call refresh() afterwards to fill those.
void VehicleDialog::addCaseRow(const VehicleCase &c)
{
    // Restored at the end rather than cleared: setProfile() calls this with the flag already set
    // and needs it to stay set for the next row.
    const bool wasFilling = filling_;
    // Each setItem() below reports a change. A refresh() at that moment would find a row whose
    // later cells don't exist yet, and it writes to the computed cells without checking for null.
    filling_ = true;
    const int row = cases_->rowCount();
    cases_->insertRow(row);
    const QString values[EditableColumns] = {QString::number(c.group), number(c.speedMin), number(c.speedMax),
                                             QString::number(c.steerMin), QString::number(c.steerMax),
                                             QString::number(c.operationMode)};
    for (int col = 0; col < ColumnCount; ++col) {
        auto *item = new QTableWidgetItem(col < EditableColumns ? values[col] : QString());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // No editable flag: refresh() overwrites these cells.
        if (col >= EditableColumns)
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        cases_->setItem(row, col, item);
    }
    filling_ = wasFilling;
}

// Shows `p` in place of what the form holds, with a single refresh() at the end instead of one for
// each field. The spin boxes fit values to their range and decimals, so profile() may return
// slightly different figures: a response time of 0.1234 s is kept as 0.123.
void VehicleDialog::setProfile(const VehicleProfile &p)
{
    filling_ = true;
    const QMap<QString, double> values{
        {"vehicle.front", p.front}, {"vehicle.left", p.left}, {"vehicle.right", p.right},
        {"vehicle.wheelbase", p.wheelbase}, {"vehicle.deceleration", p.deceleration},
        {"vehicle.controlResponseTime", p.controlResponseTime}, {"scanner.responseTime", p.scannerResponseTime},
        {"supplements.measurement", p.measurement}, {"supplements.reflector", p.reflector},
        {"supplements.ground", p.ground}, {"supplements.side", p.side}, {"warning.out2LeadTime", p.out2LeadTime},
        {"warning.out3LeadTime", p.out3LeadTime}, {"caseChannel.speedUnit", p.speedUnit}};
    for (auto it = values.begin(); it != values.end(); ++it)
        fields_.value(it.key())->setValue(it.value());
    // Removes the old cases together with their cells before the new ones are appended.
    cases_->setRowCount(0);
    for (const VehicleCase &c : p.cases)
        addCaseRow(c);
    filling_ = false;
    refresh();
}

// Builds the profile from the widgets and always returns one, even with a problem; the caller has
// to look at `problem` before relying on it. An empty `problem` text means that none was found,
// and a null pointer skips the check of the profile as a whole.
VehicleProfile VehicleDialog::profile(QString *problem) const
{
    VehicleProfile p;
    const auto value = [this](const char *key) { return fields_.value(QLatin1String(key))->value(); };
    p.front = value("vehicle.front");
    p.left = value("vehicle.left");
    p.right = value("vehicle.right");
    p.wheelbase = value("vehicle.wheelbase");
    p.deceleration = value("vehicle.deceleration");
    p.controlResponseTime = value("vehicle.controlResponseTime");
    p.scannerResponseTime = value("scanner.responseTime");
    p.measurement = value("supplements.measurement");
    p.reflector = value("supplements.reflector");
    p.ground = value("supplements.ground");
    p.side = value("supplements.side");
    p.out2LeadTime = value("warning.out2LeadTime");
    p.out3LeadTime = value("warning.out3LeadTime");
    p.speedUnit = value("caseChannel.speedUnit");
    QString unreadable;
    for (int row = 0; row < cases_->rowCount(); ++row) {
        double v[EditableColumns] = {};
        for (int col = 0; col < EditableColumns; ++col) {
            const QTableWidgetItem *item = cases_->item(row, col);
            bool ok = false;
            // A missing or empty cell fails to parse and is reported like any other text that is
            // no number.
            v[col] = QLocale::c().toDouble(item ? item->text().trimmed() : QString(), &ok);
            // Only the two speeds may have a fraction; group, steering angles and mode are whole
            // numbers.
            const bool whole = col != SpeedMin && col != SpeedMax;
            // Keeps the first fault only, counting rows from 1: "2.5" as the group of the first
            // row gives: Case 1: "2.5" is not a whole number. The finite test catches texts such
            // as "inf", which do parse.
            if ((!ok || !std::isfinite(v[col]) || (whole && v[col] != std::floor(v[col]))) && unreadable.isEmpty())
                unreadable = (whole ? tr("Case %1: \"%2\" is not a whole number") : tr("Case %1: \"%2\" is not a number"))
                                 .arg(row + 1)
                                 .arg(item ? item->text() : QString());
        }
        // Converting a double outside the range of int is undefined, so the value is limited to a
        // million either way first. A NaN comes out as the upper limit, because the comparison in
        // std::min fails for it.
        const auto whole = [](double d) { return static_cast<int>(std::max(-1e6, std::min(1e6, d))); };
        p.cases.append({whole(v[Group]), v[SpeedMin], v[SpeedMax], whole(v[SteerMin]), whole(v[SteerMax]), whole(v[Mode])});
    }
    if (problem)
        *problem = unreadable.isEmpty() ? vehicleProfileProblem(p) : unreadable;
    return p;
}

// Brings everything derived from the input up to date: computed cells, problem text and buttons.
// It runs after each edit, so it must cope with half-finished input.
void VehicleDialog::refresh()
{
    if (filling_)
        return;
    QString problem;
    const VehicleProfile p = profile(&problem);
    // The setText() calls below report changes too, and without the flag each would start this
    // method again.
    filling_ = true;
    for (int row = 0; row < cases_->rowCount() && row < p.cases.size(); ++row) {
        const VehicleCase &c = p.cases[row];
        QString cells[ColumnCount - EditableColumns];
        // A problem elsewhere doesn't blank this row as long as its own speeds are in order and
        // not negative. With a problem present, speeds of 500 to 300 leave its computed cells
        // empty.
        if (problem.isEmpty() || (c.speedMax >= c.speedMin && c.speedMin >= 0)) {
            const StoppingDistance d = stoppingDistance(p, c);
            const CaseSpeeds s = caseSpeeds(c, p.speedUnit);
            // The field allows 0, and without a speed for one step there are no channel speeds to
            // show.
            cells[0] = p.speedUnit > 0 ? QStringLiteral("%1 – %2").arg(s.min).arg(s.max) : QString();
            cells[1] = mm(d.braking);
            cells[2] = mm(d.stopping);
            // Cells 3 to 5 are the lengths for outputs 1 to 3.
            for (int k = 0; k < 3; ++k)
                cells[3 + k] = p.deceleration > 0 ? mm(d.length[k]) : QString();
            // With no deceleration there is no braking distance, so these two are emptied like the
            // lengths above.
            if (p.deceleration <= 0)
                cells[1] = cells[2] = QString();
        }
        for (int col = EditableColumns; col < ColumnCount; ++col)
            cases_->item(row, col)->setText(cells[col - EditableColumns]);
    }
    filling_ = false;
    problem_->setText(problem);
    // A profile with a problem can't be generated from, checked or saved. Load and Close stay
    // enabled as ways out.
    generate_->setEnabled(problem.isEmpty());
    check_->setEnabled(problem.isEmpty());
    save_->setEnabled(problem.isEmpty());
    // Also sent after setProfile(), not just after user edits, so a receiver that answers with
    // setProfile() would come straight back here.
    emit profileEdited();
}

void VehicleDialog::showFindings(const QStringList &findings, const QString &summary)
{
    // Clearing and refilling move the current row, which would otherwise emit findingChosen() for
    // a finding nobody picked.
    findings_->blockSignals(true);
    findings_->clear();
    findings_->addItems(findings);
    // With no current row, a click on the first finding counts as a change and is reported.
    findings_->setCurrentRow(-1);
    findings_->blockSignals(false);
    summary_->setText(summary);
}

void VehicleDialog::clearFindings() { showFindings({}, QString()); }

void VehicleDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Sets the fixed texts only. The figures, cases and findings are left as they are, so a language
// change loses no input.
void VehicleDialog::retranslateUi()
{
    setWindowTitle(tr("Vehicle"));
    vehicleBox_->setTitle(tr("Vehicle"));
    scannerBox_->setTitle(tr("Scanner and case channel"));
    supplementsBox_->setTitle(tr("Supplements"));
    warningBox_->setTitle(tr("Warning fields"));
    casesBox_->setTitle(tr("Cases and their stopping distances"));
    findingsBox_->setTitle(tr("Check"));
    const QMap<QString, QString> labels{
        {"vehicle.front", tr("Scanner to front edge (mm)")},
        {"vehicle.left", tr("Width left of the scanner (mm)")},
        {"vehicle.right", tr("Width right of the scanner (mm)")},
        {"vehicle.wheelbase", tr("Wheelbase (mm)")},
        {"vehicle.deceleration", tr("Deceleration (mm/s²)")},
        {"vehicle.controlResponseTime", tr("Vehicle response time (s)")},
        {"scanner.responseTime", tr("Scanner response time (s)")},
        {"caseChannel.speedUnit", tr("Speed per case-channel step (mm/s)")},
        {"supplements.measurement", tr("Measurement error (mm)")},
        {"supplements.reflector", tr("Reflector (mm)")},
        {"supplements.ground", tr("Ground clearance (mm)")},
        {"supplements.side", tr("Each side (mm)")},
        {"warning.out2LeadTime", tr("Out 2 lead time (s)")},
        {"warning.out3LeadTime", tr("Out 3 lead time (s)")},
    };
    for (auto it = labels.begin(); it != labels.end(); ++it)
        labels_.value(it.key())->setText(it.value());
    // The order follows the table's columns: six that profile() reads, then the six that refresh()
    // computes.
    cases_->setHorizontalHeaderLabels({tr("Group"), tr("Speed min\n(mm/s)"), tr("Speed max\n(mm/s)"), tr("Steering\nmin (°)"),
                                       tr("Steering\nmax (°)"), tr("Mode"), tr("Case channel\nspeeds"), tr("Braking\nS_Br (mm)"),
                                       tr("Stopping\nS_A (mm)"), tr("Out 1\nS_L (mm)"), tr("Out 2\n(mm)"), tr("Out 3\n(mm)")});
    addCase_->setText(tr("Add Case"));
    removeCase_->setText(tr("Remove Case"));
    load_->setText(tr("&Load..."));
    save_->setText(tr("&Save..."));
    generate_->setText(tr("&Generate"));
    check_->setText(tr("C&heck"));
    close_->setText(tr("Close"));
    disclaimer_->setText(tr("A design aid: the areas follow the stopping-distance rule from the figures above. Your risk "
                            "assessment, the standard's own calculation and the measurement on the vehicle stay yours."));
}

} // namespace fieldsmith
