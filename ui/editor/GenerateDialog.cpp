// The generator dialog: only the options the chosen family reads are shown, each starting at the model's
// default, and the graph is made as the choices change, so a choice the generator refuses says why at once.
#include "GenerateDialog.h"
#include "Translation.h"

#include "ValueLabel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <charconv>

using namespace mvs;

namespace {

// Turns the state of the form's widgets into generator options and a graph. Choosing a family
// loads its defaults, shows its rows and generates once; a later change of a field generates again
// through choicesChanged. The graph is kept in FGenerated, and the create button is enabled only
// while there is one. FLoading holds generation back while the defaults are being loaded, since
// each field signals its own change.
const char* const Caption = QT_TRANSLATE_NOOP("GenerateDialog", "Создать граф");

QSpinBox* MakeSpinBox(QWidget* Parent, const char* Name, int Min, int Max) {
    auto* box = new QSpinBox(Parent);
    box->setObjectName(Name);
    box->setRange(Min, Max);
    return box;
}

// The caption of a form row as a screen reader speaks it.
QString Spoken(const QString& Caption) {
    QString text = Caption;
    // The colon is dropped so that it is not read out: "Число узлов:" becomes "Число узлов". An
    // empty caption stays empty.
    if (text.endsWith(u':'))
        text.chop(1);
    return text;
}

} // namespace

QString FamilyText(TGraphFamily Family) {
    // The macros only mark the literals for translation. The lookup is the tr call at the end, so
    // the text follows the language installed when the function is called.
    const char* text = "";
    switch (Family) {
    case TGraphFamily::Chain:
        text = QT_TRANSLATE_NOOP("GenerateDialog", "Цепочка");
        break;
    case TGraphFamily::ForkJoin:
        text = QT_TRANSLATE_NOOP("GenerateDialog", "Ветвление и слияние");
        break;
    case TGraphFamily::InTree:
        text = QT_TRANSLATE_NOOP("GenerateDialog", "Сходящееся дерево");
        break;
    case TGraphFamily::OutTree:
        text = QT_TRANSLATE_NOOP("GenerateDialog", "Расходящееся дерево");
        break;
    case TGraphFamily::Diamond:
        text = QT_TRANSLATE_NOOP("GenerateDialog", "Решётка-ромб");
        break;
    case TGraphFamily::Gaussian:
        text = QT_TRANSLATE_NOOP("GenerateDialog", "Исключение Гаусса");
        break;
    case TGraphFamily::Fft:
        text = QT_TRANSLATE_NOOP("GenerateDialog", "Быстрое преобразование Фурье");
        break;
    case TGraphFamily::Layered:
        text = QT_TRANSLATE_NOOP("GenerateDialog", "Случайный ярусный");
        break;
    }
    return GenerateDialog::tr(text) + QStringLiteral(" (") + QString::fromUtf8(FamilyName(Family).data()) +
           u')';
}

// Builds the form from top to bottom, connects the signals once every widget exists, and then
// loads the first family. The widget pointers have no initial value in the class, so nothing that
// reads them may run before they are made here.
GenerateDialog::GenerateDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("GenerateDialog");
    setWindowTitle(tr(Caption));
    auto* column = new QVBoxLayout(this);
    FForm = new QFormLayout;
    column->addLayout(FForm);

    familyComboBox = new QComboBox(this);
    familyComboBox->setObjectName("familyComboBox");
    // The family travels as the item's data, not its position, so Family and SetFamily do not
    // depend on the order of the list.
    for (TGraphFamily family : GraphFamilies())
        familyComboBox->addItem(FamilyText(family), static_cast<int>(family));
    familyComboBox->setAccessibleName(tr("Семейство графов"));
    FForm->addRow(tr("Семейство графов:"), familyComboBox);

    nodesSpinBox = MakeSpinBox(this, "nodesSpinBox", 1, MaxNodes);
    widthSpinBox = MakeSpinBox(this, "widthSpinBox", 1, MaxNodes);
    levelsSpinBox = MakeSpinBox(this, "levelsSpinBox", 1, MaxNodes);
    branchingSpinBox = MakeSpinBox(this, "branchingSpinBox", 1, MaxNodes);
    rowsSpinBox = MakeSpinBox(this, "rowsSpinBox", 1, MaxNodes);
    colsSpinBox = MakeSpinBox(this, "colsSpinBox", 1, MaxNodes);
    // A value set from outside 2 to 7 is pulled to the nearer end, so a default of 0 shows as 2.
    sizeSpinBox = MakeSpinBox(this, "sizeSpinBox", 2, 7);
    pointsComboBox = new QComboBox(this);
    pointsComboBox->setObjectName("pointsComboBox");
    // The count is also the item's data, an int, which Options reads back and familyChosen
    // searches for.
    for (int points : {2, 4, 8})
        pointsComboBox->addItem(QString::number(points), points);
    densitySpinBox = new QDoubleSpinBox(this);
    densitySpinBox->setObjectName("densitySpinBox");
    densitySpinBox->setRange(0, 1);
    densitySpinBox->setDecimals(2);
    densitySpinBox->setSingleStep(0.05);
    jumpSpinBox = MakeSpinBox(this, "jumpSpinBox", 1, MaxNodes);
    // Each row's caption is set for the family chosen (the width is a fork-join's branches, a layer's size).
    for (QWidget* field : std::initializer_list<QWidget*>{
             nodesSpinBox, widthSpinBox, levelsSpinBox, branchingSpinBox, rowsSpinBox, colsSpinBox,
             sizeSpinBox, pointsComboBox, densitySpinBox, jumpSpinBox})
        FForm->addRow(QStringLiteral(" "), field);

    // Makes one row with two boxes of the same limits. The pointers are taken by reference because
    // the boxes are created here and must be stored in the caller's members.
    auto rangeRow = [&](const QString& Caption, QSpinBox*& Min, QSpinBox*& Max, const char* MinName,
                        const char* MaxName, int Low, int High, const QString& MinSpoken,
                        const QString& MaxSpoken) {
        Min = MakeSpinBox(this, MinName, Low, High);
        Max = MakeSpinBox(this, MaxName, Low, High);
        Min->setAccessibleName(MinSpoken);
        Max->setAccessibleName(MaxSpoken);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(tr("от"), this));
        row->addWidget(Min, 1);
        row->addWidget(new QLabel(tr("до"), this));
        row->addWidget(Max, 1);
        FForm->addRow(Caption, row);
    };
    rangeRow(tr("Времена узлов:"), timesMinSpinBox, timesMaxSpinBox, "timesMinSpinBox", "timesMaxSpinBox", 0,
             65535, tr("Наименьшее время узла"), tr("Наибольшее время узла"));
    rangeRow(tr("Объёмы дуг:"), volumesMinSpinBox, volumesMaxSpinBox, "volumesMinSpinBox",
             "volumesMaxSpinBox", 1, 255, tr("Наименьший объём дуги"), tr("Наибольший объём дуги"));
    ccrSpinBox = new QDoubleSpinBox(this);
    ccrSpinBox->setObjectName("ccrSpinBox");
    // The minimum has to stay 0: the special text is shown at the minimum, and choicesChanged
    // takes exactly 0 as no ratio.
    ccrSpinBox->setRange(0, 1000);
    ccrSpinBox->setDecimals(2);
    ccrSpinBox->setSingleStep(0.1);
    // 0 leaves the volumes to their own range.
    ccrSpinBox->setSpecialValueText(tr("нет"));
    ccrSpinBox->setToolTip(tr("Объёмы дуг из отношения времени передачи к времени узла"));
    ccrSpinBox->setAccessibleName(tr("Отношение передач к вычислениям"));
    FForm->addRow(tr("Отношение передач к вычислениям:"), ccrSpinBox);

    seedEdit = new QLineEdit(QStringLiteral("1"), this);
    seedEdit->setObjectName("seedEdit");
    // Twenty digits are enough for 18446744073709551615, the largest seed. The pattern still lets
    // 99999999999999999999 through, so Seed checks the range itself.
    seedEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), seedEdit));
    seedEdit->setAccessibleName(tr("Начальное число"));
    seedEdit->setToolTip(tr("Одно и то же начальное число даёт один и тот же граф"));
    randomSeedButton = new QPushButton(tr("Случайное"), this);
    randomSeedButton->setObjectName("randomSeedButton");
    randomSeedButton->setToolTip(tr("Выбрать начальное число случайно"));
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seedEdit, 1);
    seedRow->addWidget(randomSeedButton);
    FForm->addRow(tr("Начальное число:"), seedRow);

    resultLabel = MakeValueLabel("resultLabel", tr("Получится"), this);
    resultLabel->setWordWrap(true);
    resultLabel->setMinimumWidth(360);
    FForm->addRow(tr("Получится:"), resultLabel);

    buttons = new QDialogButtonBox(this);
    buttons->setObjectName("buttons");
    createButton = buttons->addButton(tr("Создать"), QDialogButtonBox::AcceptRole);
    createButton->setObjectName("createButton");
    buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole)->setObjectName("cancelButton");
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Connected late on purpose: setRange above moves a box from 0 to a minimum of 1 and signals
    // it, and choicesChanged reads widgets that would not exist yet.
    for (QSpinBox* box :
         {nodesSpinBox, widthSpinBox, levelsSpinBox, branchingSpinBox, rowsSpinBox, colsSpinBox, sizeSpinBox,
          jumpSpinBox, timesMinSpinBox, timesMaxSpinBox, volumesMinSpinBox, volumesMaxSpinBox})
        connect(box, &QSpinBox::valueChanged, this, &GenerateDialog::choicesChanged);
    for (QDoubleSpinBox* box : {densitySpinBox, ccrSpinBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, &GenerateDialog::choicesChanged);
    connect(pointsComboBox, &QComboBox::currentIndexChanged, this, &GenerateDialog::choicesChanged);
    connect(seedEdit, &QLineEdit::textChanged, this, &GenerateDialog::choicesChanged);
    // A new family goes through familyChosen, not straight to choicesChanged, as its defaults must
    // be in the fields before a graph is made.
    connect(familyComboBox, &QComboBox::currentIndexChanged, this, &GenerateDialog::familyChosen);
    // Setting the text signals textChanged, so the graph is made again without a further call. A
    // 64-bit number has at most 20 digits and fits the validator.
    connect(randomSeedButton, &QPushButton::clicked, this,
            [this] { seedEdit->setText(QString::number(QRandomGenerator::global()->generate64())); });
    // The combo box picked its first item while it was being filled, before its signal was
    // connected, so the first load is called by hand.
    familyChosen();
}

TGraphFamily GenerateDialog::Family() const {
    return static_cast<TGraphFamily>(familyComboBox->currentData().toInt());
}

void GenerateDialog::SetFamily(TGraphFamily Family) {
    // Works through the combo box: a change of its index signals familyChosen, which does the
    // loading.
    familyComboBox->setCurrentIndex(familyComboBox->findData(static_cast<int>(Family)));
}

TGeneratorOptions GenerateDialog::Options() const {
    // Starting from the family's defaults keeps any option that has no field here. Hidden fields
    // are copied as well, at their lowest value: an unread default of 0 for Nodes comes back as 1.
    TGeneratorOptions options = DefaultGeneratorOptions(Family());
    options.Nodes = nodesSpinBox->value();
    options.Width = widthSpinBox->value();
    options.Levels = levelsSpinBox->value();
    options.Branching = branchingSpinBox->value();
    options.Rows = rowsSpinBox->value();
    options.Cols = colsSpinBox->value();
    options.Size = sizeSpinBox->value();
    options.Points = pointsComboBox->currentData().toInt();
    options.Density = densitySpinBox->value();
    options.Jump = jumpSpinBox->value();
    options.Times = {timesMinSpinBox->value(), timesMaxSpinBox->value()};
    options.Volumes = {volumesMinSpinBox->value(), volumesMaxSpinBox->value()};
    options.Ccr = ccrSpinBox->value();
    return options;
}

std::optional<uint64_t> GenerateDialog::Seed() const {
    const QByteArray text = seedEdit->text().toLatin1();
    uint64_t seed = 0;
    // from_chars takes no sign or leading space and stops at the first character that is no digit,
    // so the end must be compared too: "12a" parses as 12 but leaves one character over.
    // 18446744073709551616 sets the error, being one past the largest value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.isEmpty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

void GenerateDialog::familyChosen() {
    const TGeneratorOptions defaults = DefaultGeneratorOptions(Family());
    // Without the flag each setValue below that changes a field would generate a graph from a mix
    // of the old family's values and the new one's.
    FLoading = true;
    // The fields a family does not read keep 0 among the defaults: shown at their lowest, and hidden.
    nodesSpinBox->setValue(defaults.Nodes);
    widthSpinBox->setValue(defaults.Width);
    levelsSpinBox->setValue(defaults.Levels);
    branchingSpinBox->setValue(defaults.Branching);
    rowsSpinBox->setValue(defaults.Rows);
    colsSpinBox->setValue(defaults.Cols);
    sizeSpinBox->setValue(defaults.Size);
    // findData gives -1 for a default that is not in the list, such as the 0 of a family without
    // points; the first item, 2, is taken then.
    const int points = pointsComboBox->findData(defaults.Points);
    pointsComboBox->setCurrentIndex(points >= 0 ? points : 0);
    densitySpinBox->setValue(defaults.Density);
    jumpSpinBox->setValue(defaults.Jump);
    timesMinSpinBox->setValue(defaults.Times.Min);
    timesMaxSpinBox->setValue(defaults.Times.Max);
    volumesMinSpinBox->setValue(defaults.Volumes.Min);
    volumesMaxSpinBox->setValue(defaults.Volumes.Max);
    ccrSpinBox->setValue(defaults.Ccr);
    // Lowered before the call to choicesChanged below, which would otherwise return at once and
    // leave the former family's result on show.
    FLoading = false;
    ShowFamilyRows();
    choicesChanged();
}

void GenerateDialog::ShowFamilyRows() {
    using F = TGraphFamily;
    const F family = Family();
    // An empty caption means that the family does not read the field, and hides the whole row. A
    // new family therefore needs its captions chosen in the calls below, or its fields stay
    // hidden.
    auto row = [&](QWidget* Field, const QString& Caption) {
        const bool shown = !Caption.isEmpty();
        FForm->setRowVisible(Field, shown);
        // The label exists because the constructor added each of these rows with a blank, not an
        // empty, caption.
        if (auto* label = qobject_cast<QLabel*>(FForm->labelForField(Field)))
            label->setText(Caption);
        // The spoken name is set along with the caption, as one box serves several families:
        // widthSpinBox is the branches of a fork-join and the layer width of a layered graph.
        Field->setAccessibleName(Spoken(Caption));
    };
    const bool tree = family == F::InTree || family == F::OutTree;
    row(nodesSpinBox, family == F::Chain || family == F::Layered ? tr("Число узлов:") : QString());
    row(widthSpinBox, family == F::ForkJoin  ? tr("Число ветвей:")
                      : family == F::Layered ? tr("Ширина слоя:")
                                             : QString());
    row(levelsSpinBox, family == F::ForkJoin ? tr("Число ступеней:")
                       : tree                ? tr("Число уровней:")
                                             : QString());
    row(branchingSpinBox, tree ? tr("Число ветвей:") : QString());
    row(rowsSpinBox, family == F::Diamond ? tr("Число строк:") : QString());
    row(colsSpinBox, family == F::Diamond ? tr("Число столбцов:") : QString());
    row(sizeSpinBox, family == F::Gaussian ? tr("Размер матрицы:") : QString());
    row(pointsComboBox, family == F::Fft ? tr("Число точек:") : QString());
    row(densitySpinBox, family == F::Layered ? tr("Плотность дуг:") : QString());
    row(jumpSpinBox, family == F::Layered ? tr("Длина дуги в слоях:") : QString());
}

void GenerateDialog::choicesChanged() {
    // Reached through the fields' signals while familyChosen loads them; it makes its own call
    // once all are set.
    if (FLoading)
        return;
    // With a ratio set the volumes follow the times drawn.
    volumesMinSpinBox->setEnabled(ccrSpinBox->value() == 0);
    volumesMaxSpinBox->setEnabled(ccrSpinBox->value() == 0);
    // Dropped before anything can fail, so that a bad seed or a refusal does not leave the
    // previous graph to be taken by Generated.
    FGenerated.reset();
    QString result;
    const std::optional<uint64_t> seed = Seed();
    if (!seed) {
        result = tr("Начальное число — целое от 0 до 18446744073709551615");
    } else {
        try {
            // When the generator throws, the assignment does not happen and FGenerated stays
            // empty.
            FGenerated = GenerateGraph(Family(), Options(), *seed);
            int arcs = 0;
            // Nodes are counted from 1. Each arc is counted once, at its start: a chain of three
            // nodes gives 1 + 1 + 0 = 2.
            for (int k = 1; k <= FGenerated->NodeCount; ++k)
                arcs += FGenerated->Nodes[k].SuccCount;
            result = QString(tr("узлов: %1, дуг: %2")).arg(FGenerated->NodeCount).arg(arcs);
        } catch (const GeneratorError& error) {
            // Only the generator's own refusal is turned into text; any other exception passes
            // through.
            result = ModelText(error);
        }
    }
    SetValueText(resultLabel, result);
    createButton->setEnabled(FGenerated.has_value());
}
