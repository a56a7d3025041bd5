/*
 * A screen that does no more than give itself an object name.
 */
#include "PersonalLoanController.h"

PersonalLoanController::PersonalLoanController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("personalLoan"));
}
