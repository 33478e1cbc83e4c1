#include "media_form.h"

#include "database.h"
#include "enums/status_enum.h"
