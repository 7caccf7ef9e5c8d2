/*
 * Defines the "zyv.timing" category, with messages below info level off by default.
 */
#include "zeitmessung.h"

Q_LOGGING_CATEGORY(zyvTiming, "zyv.timing", QtInfoMsg)
