#pragma once

// The choices of the assessment panel: the practice moment's type (the code table, kept to the
// ids the tenant parameter JQ_TYPEN names), its location (the parts of JQ_LOKATIES) and the
// "V"/"X" evaluations, each a list with its model for the look, and the assessor's type and
// location picks with their captions.
//
// A refill from the parameters never changes a pick, only where its bar shows it: the type is
// found by its id, the location by its text. A pick the refilled list no longer offers stays the
// assessor's (its caption shows it and a save stores it); its bar then shows no selection.
//
// The panel (`Beoordelen`) owns it and tells the look of every change; the pickers know nothing
// of the save chain (the panel shuts them while the moment holds its records).

#include "listmodel.h"
#include "value.h"

#include <QObject>
#include <QString>

class BeoordelenPickers : public QObject
{
    Q_OBJECT

public:
    explicit BeoordelenPickers(QObject *parent = nullptr);

    // The location choices of a JQ_LOKATIES text.
    static List locatiesFrom(const QString &parameter);

    // The type and location lists again from the tenant parameters, with the picks followed.
    void refresh();
    // Picks the row at index of its list; false, and nothing changes, when there is none.
    bool selectType(int index);
    bool selectLocatie(int index);
    // No picks, the captions "Selecteer..".
    void reset();

    // What a save stores: the picked type's id (a "Praktijktoets" without a pick), the picked
    // location's text (empty without one).
    int typeId() const;
    QString lokatie() const;
    // The label of the type with that id in the whole code table.
    QString typeLabel(int id) const;
    // The place of the evaluation with that id among the choices; -1 when none.
    int evaluatieIndexOf(const Value &id) const;

    List locaties() const { return m_locaties; }
    List momentTypen() const { return m_momentTypen; }
    List evaluaties() const { return m_evaluaties; }

    int typeIndex() const { return m_typeIndex; }
    int locatieIndex() const { return m_locatieIndex; }
    QString typeCaption() const { return m_typeCaption; }
    QString typeStyle() const { return m_typeStyle; }
    QString locatieCaption() const { return m_locatieCaption; }
    QString locatieStyle() const { return m_locatieStyle; }

    ValueListModel *evaluatiesModel() const { return m_evaluatiesModel; }
    ValueListModel *typenModel() const { return m_typenModel; }
    ValueListModel *locatiesModel() const { return m_locatiesModel; }

private:
    void followPicks();

    List m_locaties;
    List m_evaluaties;
    List m_allTypen;
    List m_momentTypen; // the code table, filtered by the tenant parameter
    int m_typeIndex = -1;
    int m_locatieIndex = -1;
    Value m_pickedType = Value::null(); // the type and location rows the assessor picked
    Value m_pickedLocatie = Value::null();
    QString m_typeCaption;
    QString m_typeStyle;
    QString m_locatieCaption;
    QString m_locatieStyle;
    ValueListModel *m_evaluatiesModel;
    ValueListModel *m_typenModel;
    ValueListModel *m_locatiesModel;
};
