// The dialog "Создать граф": a family of the generator, its options (the model's defaults) and a seed.
#pragma once

#include "Generator.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// A family as the dialog lists it, with the name mvs-cli knows it by: "Цепочка (chain)".
QString FamilyText(mvs::TGraphFamily Family);

class GenerateDialog : public QDialog {
    Q_OBJECT
  public:
    explicit GenerateDialog(QWidget* parent = nullptr);

    // The family chosen.
    mvs::TGraphFamily Family() const;
    // The graph the choices make, or nullopt with the reason shown in the dialog.
    std::optional<mvs::TTaskGraph> Generated() const { return FGenerated; }
    // Chooses Family and shows its defaults.
    void SetFamily(mvs::TGraphFamily Family);

  private slots:
    void familyChosen();
    // Generates the graph of the choices as they stand and shows what came out.
    void choicesChanged();

  private:
    mvs::TGeneratorOptions Options() const;
    // The seed typed, when it is a whole number of 0..2^64 - 1.
    std::optional<uint64_t> Seed() const;
    void ShowFamilyRows();

    QFormLayout* FForm = nullptr;
    std::optional<mvs::TTaskGraph> FGenerated;
    bool FLoading = false;

    // The widgets, each named as its object is.
    QComboBox* familyComboBox;
    QSpinBox* nodesSpinBox;
    QSpinBox* widthSpinBox;
    QSpinBox* levelsSpinBox;
    QSpinBox* branchingSpinBox;
    QSpinBox* rowsSpinBox;
    QSpinBox* colsSpinBox;
    QSpinBox* sizeSpinBox;
    QComboBox* pointsComboBox;
    QDoubleSpinBox* densitySpinBox;
    QSpinBox* jumpSpinBox;
    QSpinBox* timesMinSpinBox;
    QSpinBox* timesMaxSpinBox;
    QSpinBox* volumesMinSpinBox;
    QSpinBox* volumesMaxSpinBox;
    QDoubleSpinBox* ccrSpinBox;
    QLineEdit* seedEdit;
    QPushButton* randomSeedButton;
    // What the choices give: the node and arc counts, or why there is no graph.
    QLabel* resultLabel;
    QDialogButtonBox* buttons;
    QPushButton* createButton;
};
