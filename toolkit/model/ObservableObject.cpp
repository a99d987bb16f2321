// Compiled here so the notification base's meta-object lives in the toolkit library.
#include "toolkit/model/ObservableObject.h"
