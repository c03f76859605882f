#pragma once

#include <QByteArray>
#include <QDataWidgetMapper>
#include <QMap>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QModelIndex;
class QWidget;

// Binds the fields of one model row to editor widgets through a widget property each. Values travel
// through the model's data and setData in the edit role. Under the automatic policy a mapped widget
// that loses the focus (not to a popup) writes every changed mapped field of the row.
class VLXDataWidgetMapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentRow READ currentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QDataWidgetMapper::SubmitPolicy submitPolicy READ submitPolicy WRITE setSubmitPolicy)

public:
    explicit VLXDataWidgetMapper(QObject *parent = nullptr);
    ~VLXDataWidgetMapper() override;

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const;

    void addMapping(QWidget *widget, int section, const QByteArray &propertyName);
    // The section of a field of an SQL table model; nothing is mapped for another model or an unknown field.
    void addMapping(QWidget *widget, const QString &fieldName, const QByteArray &propertyName);
    void clearMapping();

    bool setCurrentIndex(int row);
    // The current row, or -1 once it no longer lies within the model.
    int currentIndex() const;
    bool toFirst();
    bool toLast();
    bool toNext();
    bool toPrevious();

    void setSubmitPolicy(int policy);
    QDataWidgetMapper::SubmitPolicy submitPolicy() const;

    bool submit();
    bool revert();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void currentRowChanged(int row);

public slots:
    void slot_model_dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    // Which widgets populate writes: all, or those that do not show the model's value already. Reading a widget's
    // value may change it (a date field replaces unreadable text), so a row's fields are written without it.
    enum Writes { AllFields, OnlyChanged };

    int fetchedRowCount() const;
    // Writes the model's values of row into the widgets of the sections first to last (-1: no bound).
    bool populate(int row, int first = -1, int last = -1, Writes writes = AllFields);
    // Writes every widget value that differs from the model into row.
    bool commit(int row);
    void clearWidgets();

    QPointer<QAbstractItemModel> m_model;
    QMap<int, QPointer<QWidget>> m_widgets;
    QMap<int, QByteArray> m_propertyNames;
    // The part shown of a long text (LongText), by section: while the widget shows it unchanged, the model keeps
    // the text whole.
    QMap<int, QString> m_shownInPart;
    int m_submitPolicy = QDataWidgetMapper::ManualSubmit;
    mutable int m_currentRow = -1;
};
