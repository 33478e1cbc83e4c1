# Assets are added by the look work.
