.bashrc
