/*
 * Registers the role-code record and brings in its generated meta-object code.
 */
#include "UserRole.h"

TVX_REGISTER_RECORD(UserRole)

#include "moc_UserRole.cpp"
