#pragma once

// The user and history values are plain: the repositories define them.
#include "database/values.h"
