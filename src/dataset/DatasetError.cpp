/*
 * Builds a DatasetError by passing its message to AppError.
 */
#include "dataset/DatasetError.h"

DatasetError::DatasetError(const QString &message)
    : AppError(message)
{}
