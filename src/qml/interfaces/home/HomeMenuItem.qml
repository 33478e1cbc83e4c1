import Talvo

// An entry of the home screen's menu (the title bar's "Plus d'actions" and
// the title's own menu), one per action.
AppMenuItem {}
