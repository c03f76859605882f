#pragma once

#include <QImage>
#include <QWidget>

class QPushButton;
class QRadioButton;
class QScrollArea;

// One of the project's two logos: the picture, insert and remove, and its alignment in the page header. It
// keeps every change to itself until save_logo writes it into the project file.
class CWlProjectLogoPanel : public QWidget
{
    Q_OBJECT

public:
    // logoIndex 0 edits the first logo (vlx.logo_image_id, logo_align), 1 the second.
    CWlProjectLogoPanel(int logoIndex, QWidget *parent = nullptr);
    ~CWlProjectLogoPanel() override;

    // One transaction: deletes the removed or replaced stored picture, stores a new one and points the project
    // row at it; rolled back when any step fails. A stored picture kept as it was is not stored again.
    bool save_logo();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void append_clicked();
    void delete_clicked();

private:
    int current_align() const;
    void show_image();
    // Checks the radio button of shown_align: 2 centre, 3 right, any other left.
    void check_shown_align();
    bool read_1_image();
    bool read_2_image();
    bool read_stored_logo(const QString &sql, const QString &idColumn, const QString &alignColumn,
                          const QString &functionName);
    bool read_image(int id, int align);
    bool delete_old_image(int id);
    // The new row's id; 0 when there is no picture, -1 when it cannot be stored.
    int append_new_image(const QImage &image);
    bool update_vlx(int id, int align);
    // Left for the first logo, right for the second.
    int newPictureAlign() const;
    // Puts image (null: none) in place of the panel's picture, marking a stored one for deletion.
    void replacePicture(const QImage &image);

    QScrollArea *scrollArea;
    QPushButton *insertButton;
    QPushButton *removeButton;
    QRadioButton *leftButton;
    QRadioButton *centreButton;
    QRadioButton *rightButton;
    QImage picture;
    int stored_image_id = 0;  // the row picture was read from; 0 for a new picture or none
    int shown_align = 0;
    int delete_image_id = 0;  // the stored row that OK deletes
    const int logo_index;
};
