#include "diary/widgets/wholetextlineedits.h"

#include <QLineEdit>

#include <limits>

void takeWholeTexts(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

void takeWholeTextsInside(QWidget *form)
{
    for (QLineEdit *edit : form->findChildren<QLineEdit *>())
        takeWholeTexts(edit);
}
